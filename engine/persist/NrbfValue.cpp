/*
 * Holds the typed view of decoded data: what a Value contains, how it is read out, and which
 * declared types it may be stored under. The accessors do not convert and report a mismatch as an
 * Error that begins with "is", so a caller can put the name of the field in front. Fits is the
 * rule that both the reader and the writer apply to each slot, and NaturalType goes the other way,
 * deriving a declaration from a value. Value::Primitive underlies both, by mapping the active
 * variant alternative to its format type.
 */
#include "engine/persist/NrbfValue.h"

#include "engine/persist/NrbfObject.h"

namespace qv::nrbf {

namespace {

// Double is the fallback, so a new arithmetic alternative in Value::Data needs its own branch here
// or it would be labelled Double.
template <class T>
constexpr PrimitiveType PrimitiveOf() {
    if constexpr (std::is_same_v<T, bool>) return PrimitiveType::Boolean;
    else if constexpr (std::is_same_v<T, std::uint8_t>) return PrimitiveType::Byte;
    else if constexpr (std::is_same_v<T, std::int32_t>) return PrimitiveType::Int32;
    else if constexpr (std::is_same_v<T, std::int64_t>) return PrimitiveType::Int64;
    else if constexpr (std::is_same_v<T, std::uint32_t>) return PrimitiveType::UInt32;
    else if constexpr (std::is_same_v<T, std::uint64_t>) return PrimitiveType::UInt64;
    else if constexpr (std::is_same_v<T, float>) return PrimitiveType::Single;
    else return PrimitiveType::Double;
}

// The array type a member declares for an array with this element type.
TypeInfo ArrayTypeOf(const TypeInfo& element) {
    // Primitives, strings and objects have array kinds of their own. Class arrays are named
    // instead: elements of class Item from library L give the class Item[] from library L.
    switch (element.kind) {
        case TypeKind::Primitive: return TypeInfo::PrimitiveArray(element.primitive);
        case TypeKind::String: return TypeInfo::StringArray();
        case TypeKind::Object: return TypeInfo::ObjectArray();
        case TypeKind::SystemClass: return TypeInfo::SystemClass(element.className + "[]");
        case TypeKind::Class: return TypeInfo::Class(element.className + "[]", element.library);
        // Arrays whose elements are themselves arrays have no kind of their own here, so they are
        // declared as plain objects.
        default: return TypeInfo::Object();
    }
}

}  // namespace

std::string TypeInfo::Describe() const {
    switch (kind) {
        case TypeKind::Primitive: return std::string(NameOf(primitive));
        case TypeKind::PrimitiveArray: return std::string(NameOf(primitive)) + "[]";
        case TypeKind::SystemClass:
        case TypeKind::Class: return "class " + className;
        default: return std::string(NameOf(kind));
    }
}

// A null pointer leaves the variant empty, here and in the two constructors below. A Value that
// reports a string, object or array therefore had a real pointer when it was built, and other code
// dereferences it without asking.
Value::Value(StringRef text) {
    if (text) data_ = std::move(text);
}

Value::Value(ObjectRef object) {
    if (object) data_ = std::move(object);
}

Value::Value(ArrayRef array) {
    if (array) data_ = std::move(array);
}

std::optional<PrimitiveType> Value::Primitive() const {
    return std::visit(
        [](const auto& v) -> std::optional<PrimitiveType> {
            using T = std::decay_t<decltype(v)>;
            // Null and the three pointer alternatives are not arithmetic and give no type.
            if constexpr (std::is_arithmetic_v<T>) return PrimitiveOf<T>();
            else return std::nullopt;
        },
        data_);
}

// Matches the exact alternative: an Int32 of 5 is refused by AsInt64 with "is Int32, not Int64".
// No widening takes place, even where it would lose nothing.
template <class T>
Result<T> Value::Take(std::string_view wanted) const {
    if (const T* v = std::get_if<T>(&data_)) return *v;
    return Error{"is " + Describe() + ", not " + std::string(wanted)};
}

Result<bool> Value::AsBool() const { return Take<bool>("Boolean"); }
Result<std::uint8_t> Value::AsByte() const { return Take<std::uint8_t>("Byte"); }
Result<std::int32_t> Value::AsInt32() const { return Take<std::int32_t>("Int32"); }
Result<std::int64_t> Value::AsInt64() const { return Take<std::int64_t>("Int64"); }
Result<std::uint32_t> Value::AsUInt32() const { return Take<std::uint32_t>("UInt32"); }
Result<std::uint64_t> Value::AsUInt64() const { return Take<std::uint64_t>("UInt64"); }
Result<float> Value::AsFloat() const { return Take<float>("Single"); }
Result<double> Value::AsDouble() const { return Take<double>("Double"); }
Result<ObjectRef> Value::AsObject() const { return Take<ObjectRef>("an object"); }
Result<ArrayRef> Value::AsArray() const { return Take<ArrayRef>("an array"); }

// Hands out a copy of the text, unlike AsObject and AsArray, which return the shared instance.
Result<std::string> Value::AsString() const {
    auto text = Take<StringRef>("a string");
    if (!text) return text.error();
    return std::string(**text);
}

Result<std::int32_t> Value::AsEnum() const {
    const ObjectRef* object = std::get_if<ObjectRef>(&data_);
    const Member* number = object ? (*object)->Find(kEnumValueMember) : nullptr;
    // Testing number first matters: when the value is not an object, number is null and the second
    // half, which dereferences object, is not evaluated.
    if (!number || (*object)->Members().size() != 1) return Error{"is " + Describe() + ", not an enumeration value"};
    auto value = number->value.AsInt32();
    // The inner message supplies the rest of the sentence, as in "is an enumeration whose value is
    // Int64, not Int32".
    if (!value) return Error{"is an enumeration whose value " + value.error().message};
    return value;
}

// Equal contents do not make equal identities: two separately built strings "a" differ, while
// copies of one Value agree. The writer assigns ids by this address, and the reader's graph check
// marks visited nodes with it.
const void* Value::Identity() const {
    if (auto* s = std::get_if<StringRef>(&data_)) return s->get();
    if (auto* o = std::get_if<ObjectRef>(&data_)) return o->get();
    if (auto* a = std::get_if<ArrayRef>(&data_)) return a->get();
    return nullptr;
}

TypeInfo Value::NaturalType() const {
    if (auto primitive = Primitive()) return TypeInfo::Primitive(*primitive);
    if (IsString()) return TypeInfo::String();
    if (auto* o = std::get_if<ObjectRef>(&data_)) return (*o)->Type();
    if (auto* a = std::get_if<ArrayRef>(&data_)) return ArrayTypeOf((*a)->element);
    return TypeInfo::Object();
}

std::string Value::Describe() const {
    if (IsNull()) return "null";
    if (auto primitive = Primitive()) return std::string(NameOf(*primitive));
    if (IsString()) return "a string";
    if (auto* o = std::get_if<ObjectRef>(&data_)) return "an object " + (*o)->ClassName();
    // The other alternatives have been ruled out above, so std::get cannot fail here.
    return "an array of " + std::get<ArrayRef>(data_)->element.Describe();
}

// The order of the first two tests matters. A primitive slot has no way to store null, and a null
// value has no primitive type, so it fails the first comparison before the general null rule can
// accept it.
bool Fits(const TypeInfo& declared, const Value& value) {
    if (declared.kind == TypeKind::Primitive) return value.Primitive() == declared.primitive;
    if (value.IsNull()) return true;
    const auto* array = std::get_if<ArrayRef>(&value.data());
    switch (declared.kind) {
        case TypeKind::String: return value.IsString();
        case TypeKind::Object: return true;
        case TypeKind::SystemClass:
        // Class names are not compared, so any object fits any class slot. Arrays are let in
        // because an array of Item is declared as a class named Item[].
        case TypeKind::Class: return value.IsObject() || array;
        case TypeKind::ObjectArray: return array && (*array)->element.kind == TypeKind::Object;
        case TypeKind::StringArray: return array && (*array)->element.kind == TypeKind::String;
        // The element type must match exactly: an Int32 array does not fit a slot declared as an
        // Int64 array.
        case TypeKind::PrimitiveArray: return array && (*array)->element == TypeInfo::Primitive(declared.primitive);
        default: return false;
    }
}

}  // namespace qv::nrbf
