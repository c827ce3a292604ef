#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/persist/NrbfValue.h"

namespace qv::nrbf {

struct List;

// Reference objects are written once and referred to by id; value types (structs, enumerations)
// are written in place wherever they appear and are never shared.
enum class ObjectKind { Reference, ValueType };

struct Member {
    std::string name;
    TypeInfo type;
    Value value;
};

// An instance of a class: its class and library names and its members in declaration order.
class Object {
public:
    Object(std::string className, std::string library = {}, ObjectKind kind = ObjectKind::Reference)
        : className_(std::move(className)), library_(std::move(library)), kind_(kind) {}
    static ObjectRef Make(std::string className, std::string library = {}, ObjectKind kind = ObjectKind::Reference) {
        return std::make_shared<Object>(std::move(className), std::move(library), kind);
    }

    const std::string& ClassName() const { return className_; }
    // Empty for system classes of the core library.
    const std::string& Library() const { return library_; }
    ObjectKind Kind() const { return kind_; }
    bool IsValueType() const { return kind_ == ObjectKind::ValueType; }
    // How a member declares this object's class.
    TypeInfo Type() const;

    // Appends a member whose declared type follows the value (a null is declared as object).
    Object& Add(std::string name, Value value);
    Object& Add(std::string name, TypeInfo type, Value value);

    std::vector<Member>& Members() { return members_; }
    const std::vector<Member>& Members() const { return members_; }
    const Member* Find(std::string_view name) const;

    // Typed getters: a missing member or another type gives an error naming class and member.
    Result<const Value*> Get(std::string_view name) const;
    Result<bool> GetBool(std::string_view name) const;
    Result<std::uint8_t> GetByte(std::string_view name) const;
    Result<std::int32_t> GetInt32(std::string_view name) const;
    Result<std::int64_t> GetInt64(std::string_view name) const;
    Result<std::uint32_t> GetUInt32(std::string_view name) const;
    Result<std::uint64_t> GetUInt64(std::string_view name) const;
    Result<float> GetFloat(std::string_view name) const;
    Result<double> GetDouble(std::string_view name) const;
    Result<std::string> GetString(std::string_view name) const;
    Result<ObjectRef> GetObject(std::string_view name) const;
    Result<ArrayRef> GetArray(std::string_view name) const;
    Result<std::int32_t> GetEnum(std::string_view name) const;

    // Members holding a generic List<T>.
    Result<List> GetList(std::string_view name) const;
    Result<std::vector<std::int32_t>> GetInt32List(std::string_view name) const;
    Result<std::vector<std::string>> GetStringList(std::string_view name) const;
    Result<std::vector<ObjectRef>> GetObjectList(std::string_view name) const;
    Result<std::vector<std::int32_t>> GetEnumList(std::string_view name) const;

private:
    template <class T>
    Result<T> GetAs(std::string_view name, Result<T> (Value::*as)() const) const;
    template <class T>
    Result<std::vector<T>> GetListAs(std::string_view name, Result<T> (Value::*as)() const) const;
    Error MemberError(std::string_view name, std::string_view problem) const;

    std::string className_;
    std::string library_;
    ObjectKind kind_;
    std::vector<Member> members_;
};

// The field every .NET enumeration value carries its number in.
inline constexpr std::string_view kEnumValueMember = "value__";

// An enumeration value as the .NET formatter writes it: a value type with one Int32 `value__`.
Value MakeEnum(std::string enumName, std::string library, std::int32_t value);

}  // namespace qv::nrbf
