#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The numbers of the .NET remoting binary format that both the reader and the writer speak.
namespace qv::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// How a member's declared type is described in the class metadata.
enum class TypeKind : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Only these primitives are read and written; the others are rejected with a clear message.
constexpr bool IsSupported(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::Double:
        case PrimitiveType::Int32:
        case PrimitiveType::Int64:
        case PrimitiveType::Single:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64: return true;
        default: return false;
    }
}

// Encoded size of a supported primitive in bytes.
constexpr std::size_t SizeOf(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte: return 1;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        default: return 8;
    }
}

std::string_view NameOf(PrimitiveType type);
std::string_view NameOf(TypeKind kind);
std::string_view NameOf(RecordType type);

// The core library that system classes live in; generic list names spell it out.
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Deepest nesting of objects the reader and writer accept; keeps recursion and teardown shallow.
inline constexpr int kMaxDepth = 64;

}  // namespace qv::nrbf
