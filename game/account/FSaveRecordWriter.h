/*
 * Builds the stored object tree for a record from the same VisitFields list the reader uses. Write
 * creates a writer for the record's class, lets VisitFields call Field once per listed member and
 * returns the finished object. Lists of records call Write again for their elements, so nested
 * records are built depth first. The templates here only convert types; the private helpers they
 * call add the members.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/persist/NrbfObject.h"
#include "game/account/FSaveRecord.h"

// Stores the fields of one saved record as members of its class, as the record's `VisitFields` lists
// them: the member names, their order and their types are what the save files hold.
class FSaveRecordWriter {
public:
    explicit FSaveRecordWriter(std::string_view className);

    // There is no error path here, unlike in the reader: whatever the fields hold is stored
    // unchecked. A range check has to happen before the record is written or after it is loaded.
    template <FSaveRecord R>
    static qv::nrbf::ObjectRef Write(const R& record) {
        FSaveRecordWriter writer(R::ClassName);
        R::VisitFields(record, writer);
        return writer._Object;
    }

    // Overload choice decides the stored type, so changing a field's type changes the file. Text
    // must arrive as a std::string: a bare char pointer would convert to bool and pick this
    // overload.
    FSaveRecordWriter& Field(std::string_view name, bool value);
    FSaveRecordWriter& Field(std::string_view name, std::int32_t value);
    FSaveRecordWriter& Field(std::string_view name, std::int64_t value);
    FSaveRecordWriter& Field(std::string_view name, float value);
    FSaveRecordWriter& Field(std::string_view name, const std::string& value);
    FSaveRecordWriter& Field(std::string_view name, const std::vector<std::string>& values);
    // Enumerations are stored as values of their own class, `enumName`, in the records' library.
    template <class E>
    requires std::is_enum_v<E> FSaveRecordWriter& Field(std::string_view name, E value, std::string_view enumName) {
        // Values are stored as 32-bit numbers and the reader casts them back from the same width,
        // so an enumerator has to fit in an int32.
        return _Enum(name, static_cast<std::int32_t>(value), enumName);
    }
    template <class E>
    requires std::is_enum_v<E> FSaveRecordWriter& Field(std::string_view name, const std::vector<E>& values,
                                                        std::string_view enumName) {
        // Converting to plain numbers here lets one ordinary function store lists of every
        // enumeration type.
        std::vector<std::int32_t> numbers;
        numbers.reserve(values.size());
        for (E value : values) numbers.push_back(static_cast<std::int32_t>(value));
        return _EnumList(name, numbers, enumName);
    }
    template <FSaveRecord R>
    FSaveRecordWriter& Field(std::string_view name, const std::vector<R>& records) {
        std::vector<qv::nrbf::ObjectRef> objects;
        objects.reserve(records.size());
        // A record that itself holds a list of records comes back complete from this call, with
        // its inner objects already attached.
        for (const R& record : records) objects.push_back(Write(record));
        return _RecordList(name, R::ClassName, std::move(objects));
    }

private:
    FSaveRecordWriter& _Enum(std::string_view name, std::int32_t value, std::string_view enumName);
    FSaveRecordWriter& _EnumList(std::string_view name, const std::vector<std::int32_t>& values,
                                 std::string_view enumName);
    FSaveRecordWriter& _RecordList(std::string_view name, std::string_view className,
                                   std::vector<qv::nrbf::ObjectRef> objects);

    qv::nrbf::ObjectRef _Object;
};
