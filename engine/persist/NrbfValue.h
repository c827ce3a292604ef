#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/persist/NrbfFormat.h"
#include "engine/persist/Result.h"

namespace qv::nrbf {

class Object;
struct Array;

// Strings, objects and arrays are shared by pointer: copying a Value keeps the same instance, and
// the writer turns a second appearance of an instance into a reference, as the .NET formatter does.
using StringRef = std::shared_ptr<const std::string>;
using ObjectRef = std::shared_ptr<Object>;
using ArrayRef = std::shared_ptr<Array>;

// The declared type of a member or of an array's elements.
struct TypeInfo {
    TypeKind kind = TypeKind::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    std::string library;                            // Class (empty: the core library)

    static TypeInfo Primitive(PrimitiveType type) { return {TypeKind::Primitive, type, {}, {}}; }
    static TypeInfo String() { return {TypeKind::String, PrimitiveType::Null, {}, {}}; }
    static TypeInfo Object() { return {TypeKind::Object, PrimitiveType::Null, {}, {}}; }
    static TypeInfo SystemClass(std::string name) {
        return {TypeKind::SystemClass, PrimitiveType::Null, std::move(name), {}};
    }
    static TypeInfo Class(std::string name, std::string library) {
        return {TypeKind::Class, PrimitiveType::Null, std::move(name), std::move(library)};
    }
    static TypeInfo ObjectArray() { return {TypeKind::ObjectArray, PrimitiveType::Null, {}, {}}; }
    static TypeInfo StringArray() { return {TypeKind::StringArray, PrimitiveType::Null, {}, {}}; }
    static TypeInfo PrimitiveArray(PrimitiveType type) { return {TypeKind::PrimitiveArray, type, {}, {}}; }

    bool operator==(const TypeInfo&) const = default;
    std::string Describe() const;
};

// One value of the object graph: null, a primitive, a string, an object or an array.
class Value {
public:
    using Data = std::variant<std::monostate, bool, std::uint8_t, std::int32_t, std::int64_t, std::uint32_t,
                              std::uint64_t, float, double, StringRef, ObjectRef, ArrayRef>;

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(std::uint8_t v) : data_(v) {}
    Value(std::int32_t v) : data_(v) {}
    Value(std::int64_t v) : data_(v) {}
    Value(std::uint32_t v) : data_(v) {}
    Value(std::uint64_t v) : data_(v) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(const char* text) : Value(std::string(text)) {}
    // Other pointers would silently turn into a Boolean.
    template <class T>
    Value(const T*) = delete;
    Value(std::string text) : data_(std::make_shared<const std::string>(std::move(text))) {}
    Value(StringRef text);
    Value(ObjectRef object);
    Value(ArrayRef array);

    const Data& data() const { return data_; }
    bool IsNull() const { return data_.index() == 0; }
    bool IsString() const { return std::holds_alternative<StringRef>(data_); }
    bool IsObject() const { return std::holds_alternative<ObjectRef>(data_); }
    bool IsArray() const { return std::holds_alternative<ArrayRef>(data_); }
    // The primitive type held, if the value is a primitive.
    std::optional<PrimitiveType> Primitive() const;

    Result<bool> AsBool() const;
    Result<std::uint8_t> AsByte() const;
    Result<std::int32_t> AsInt32() const;
    Result<std::int64_t> AsInt64() const;
    Result<std::uint32_t> AsUInt32() const;
    Result<std::uint64_t> AsUInt64() const;
    Result<float> AsFloat() const;
    Result<double> AsDouble() const;
    Result<std::string> AsString() const;
    Result<ObjectRef> AsObject() const;
    Result<ArrayRef> AsArray() const;
    // The number inside an enumeration value (an object whose one member is `value__`).
    Result<std::int32_t> AsEnum() const;

    // The address that identifies a shared string, object or array; none for the others.
    const void* Identity() const;
    // The declared type a member gets when it is added without one.
    TypeInfo NaturalType() const;
    // A short name of what is held, for error messages ("Int32", "string", "object FCharacterData").
    std::string Describe() const;

private:
    template <class T>
    Result<T> Take(std::string_view wanted) const;

    Data data_;
};

// A single-dimension array with its declared element type.
struct Array {
    TypeInfo element;
    std::vector<Value> items;

    static ArrayRef Make(TypeInfo element, std::vector<Value> items = {}) {
        return std::make_shared<Array>(Array{std::move(element), std::move(items)});
    }
};

// Whether a slot of the declared type may hold the value (nulls fit every non-primitive slot).
bool Fits(const TypeInfo& declared, const Value& value);

}  // namespace qv::nrbf
