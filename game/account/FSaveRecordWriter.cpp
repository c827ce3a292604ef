/*
 * Turns the fields of a record into members of one NRBF object, which the constructor creates
 * under the record's class name and the shared library name. Each Field call appends one member
 * and returns the writer, so a VisitFields can chain its calls, and the order of those calls
 * becomes the member order. Enumerations and lists are first wrapped in values of their own, which
 * carry their class and library names where they need them.
 */
#include "game/account/FSaveRecordWriter.h"

#include "engine/persist/NrbfList.h"

namespace {
std::string Library() { return std::string(SaveRecordLibrary); }
}  // namespace

FSaveRecordWriter::FSaveRecordWriter(std::string_view className)
    : _Object(qv::nrbf::Object::Make(std::string(className), Library())) {}

FSaveRecordWriter& FSaveRecordWriter::Field(std::string_view name, bool value) {
    _Object->Add(std::string(name), value);
    return *this;
}

FSaveRecordWriter& FSaveRecordWriter::Field(std::string_view name, std::int32_t value) {
    _Object->Add(std::string(name), value);
    return *this;
}

FSaveRecordWriter& FSaveRecordWriter::Field(std::string_view name, std::int64_t value) {
    _Object->Add(std::string(name), value);
    return *this;
}

FSaveRecordWriter& FSaveRecordWriter::Field(std::string_view name, float value) {
    _Object->Add(std::string(name), value);
    return *this;
}

FSaveRecordWriter& FSaveRecordWriter::Field(std::string_view name, const std::string& value) {
    _Object->Add(std::string(name), value);
    return *this;
}

FSaveRecordWriter& FSaveRecordWriter::Field(std::string_view name, const std::vector<std::string>& values) {
    // The strings become a list payload first, and MakeList then wraps that into the list object
    // stored as the member.
    _Object->Add(std::string(name), qv::nrbf::MakeList(qv::nrbf::StringList(values)));
    return *this;
}

// The number is stored with the enumeration's class name, so renaming enumName changes what the
// file holds even when the values stay the same.
FSaveRecordWriter& FSaveRecordWriter::_Enum(std::string_view name, std::int32_t value, std::string_view enumName) {
    _Object->Add(std::string(name), qv::nrbf::MakeEnum(std::string(enumName), Library(), value));
    return *this;
}

FSaveRecordWriter& FSaveRecordWriter::_EnumList(std::string_view name, const std::vector<std::int32_t>& values,
                                                std::string_view enumName) {
    _Object->Add(std::string(name), qv::nrbf::MakeList(qv::nrbf::EnumList(std::string(enumName), Library(), values)));
    return *this;
}

FSaveRecordWriter& FSaveRecordWriter::_RecordList(std::string_view name, std::string_view className,
                                                  std::vector<qv::nrbf::ObjectRef> objects) {
    // The element class comes in separately from the objects, so an empty list still names the
    // class of its records.
    _Object->Add(std::string(name),
                 qv::nrbf::MakeList(qv::nrbf::ObjectList(std::string(className), Library(), std::move(objects))));
    return *this;
}
