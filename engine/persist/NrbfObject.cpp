/*
 * Holds an object's members in the order they were added and reads them back by name as a
 * requested type. The typed getters all end up in Get, so a missing member gives the same error
 * everywhere. GetAs then applies one of Value's conversions, while GetListAs applies one to each
 * item of a list. Conversion errors gain the class and member name on the way out.
 */
#include "engine/persist/NrbfObject.h"

#include "engine/persist/NrbfList.h"

namespace qv::nrbf {

TypeInfo Object::Type() const {
    return library_.empty() ? TypeInfo::SystemClass(className_) : TypeInfo::Class(className_, library_);
}

Object& Object::Add(std::string name, Value value) {
    // Taken in its own statement: argument evaluation order is unspecified, so inside the call the
    // value could already have been moved from.
    TypeInfo type = value.NaturalType();
    return Add(std::move(name), std::move(type), std::move(value));
}

Object& Object::Add(std::string name, TypeInfo type, Value value) {
    members_.push_back(Member{std::move(name), std::move(type), std::move(value)});
    return *this;
}

// A linear search that returns the first match when names repeat. The pointer leads into the
// member vector, so a later Add can invalidate it.
const Member* Object::Find(std::string_view name) const {
    for (const Member& member : members_)
        if (member.name == name) return &member;
    return nullptr;
}

Error Object::MemberError(std::string_view name, std::string_view problem) const {
    std::string message = className_;
    message.append(".").append(name).append(" ").append(problem);
    return Error{std::move(message)};
}

Result<const Value*> Object::Get(std::string_view name) const {
    if (const Member* member = Find(name)) return &member->value;
    return MemberError(name, "is missing");
}

template <class T>
Result<T> Object::GetAs(std::string_view name, Result<T> (Value::*as)() const) const {
    auto value = Get(name);
    if (!value) return value.error();
    auto typed = ((*value)->*as)();
    // The conversion does not know where its value sits, so class and member are added here. The
    // error from Get already names them.
    if (!typed) return MemberError(name, typed.error().message);
    return typed;
}

Result<bool> Object::GetBool(std::string_view name) const { return GetAs(name, &Value::AsBool); }
Result<std::uint8_t> Object::GetByte(std::string_view name) const { return GetAs(name, &Value::AsByte); }
Result<std::int32_t> Object::GetInt32(std::string_view name) const { return GetAs(name, &Value::AsInt32); }
Result<std::int64_t> Object::GetInt64(std::string_view name) const { return GetAs(name, &Value::AsInt64); }
Result<std::uint32_t> Object::GetUInt32(std::string_view name) const { return GetAs(name, &Value::AsUInt32); }
Result<std::uint64_t> Object::GetUInt64(std::string_view name) const { return GetAs(name, &Value::AsUInt64); }
Result<float> Object::GetFloat(std::string_view name) const { return GetAs(name, &Value::AsFloat); }
Result<double> Object::GetDouble(std::string_view name) const { return GetAs(name, &Value::AsDouble); }
Result<std::string> Object::GetString(std::string_view name) const { return GetAs(name, &Value::AsString); }
Result<ObjectRef> Object::GetObject(std::string_view name) const { return GetAs(name, &Value::AsObject); }
Result<ArrayRef> Object::GetArray(std::string_view name) const { return GetAs(name, &Value::AsArray); }
Result<std::int32_t> Object::GetEnum(std::string_view name) const { return GetAs(name, &Value::AsEnum); }

Result<List> Object::GetList(std::string_view name) const {
    auto object = GetObject(name);
    if (!object) return object.error();
    auto list = ReadList(**object);
    // Puts the outer position before ReadList's message, giving for example "Save.items is Foo,
    // not a list".
    if (!list) return MemberError(name, list.error().message);
    return list;
}

template <class T>
Result<std::vector<T>> Object::GetListAs(std::string_view name, Result<T> (Value::*as)() const) const {
    auto list = GetList(name);
    if (!list) return list.error();
    std::vector<T> out;
    out.reserve(list->items.size());
    // One unsuitable item fails the whole call. The list's declared element type is not looked at,
    // so an empty list of another type gives an empty result.
    for (std::size_t i = 0; i < list->items.size(); ++i) {
        auto typed = (list->items[i].*as)();
        if (!typed) {
            std::string problem = std::to_string(i);
            // For index 2 the text starts with "[2] ", so the full message reads like "Save.items
            // [2] problem".
            problem.insert(0, 1, '[').append("] ").append(typed.error().message);
            return MemberError(name, problem);
        }
        out.push_back(std::move(*typed));
    }
    return out;
}

Result<std::vector<std::int32_t>> Object::GetInt32List(std::string_view name) const {
    return GetListAs(name, &Value::AsInt32);
}
Result<std::vector<std::string>> Object::GetStringList(std::string_view name) const {
    return GetListAs(name, &Value::AsString);
}
Result<std::vector<ObjectRef>> Object::GetObjectList(std::string_view name) const {
    return GetListAs(name, &Value::AsObject);
}
Result<std::vector<std::int32_t>> Object::GetEnumList(std::string_view name) const {
    return GetListAs(name, &Value::AsEnum);
}

Value MakeEnum(std::string enumName, std::string library, std::int32_t value) {
    ObjectRef object = Object::Make(std::move(enumName), std::move(library), ObjectKind::ValueType);
    // The member's declared type follows from the argument, so the int32_t parameter is what makes
    // it an Int32.
    object->Add(std::string(kEnumValueMember), value);
    return object;
}

}  // namespace qv::nrbf
