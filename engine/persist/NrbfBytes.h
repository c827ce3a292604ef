#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/persist/NrbfValue.h"

// Little-endian encoding of the format's scalars, strings and primitives.
namespace qv::nrbf {

// Raised inside the reader and writer, caught at their entry points and turned into an Error.
struct FormatError {
    std::string message;
};

class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void U8(std::uint8_t v) { out_.push_back(v); }
    void I32(std::int32_t v) { Little(static_cast<std::uint32_t>(v), 4); }
    void Record(RecordType type) { U8(static_cast<std::uint8_t>(type)); }
    // A string with its UTF-8 length in 7-bit groups, low group first.
    void LengthPrefixed(const std::string& text);
    // The raw bytes of a primitive value (nothing for other values).
    void Primitive(const Value& value);

private:
    void Little(std::uint64_t v, int bytes);

    std::vector<std::uint8_t>& out_;
};

// Reads from a byte range; every read checks what is left and throws FormatError with the offset.
class ByteReader {
public:
    ByteReader(std::span<const std::uint8_t> bytes, std::size_t offset) : bytes_(bytes), pos_(offset) {}

    std::size_t Offset() const { return pos_; }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

    std::uint8_t U8();
    std::int32_t I32();
    // An Int32 that counts things of at least `minBytes` each still to come.
    std::int32_t Count(const char* what, std::size_t minBytes);
    std::string LengthPrefixed();
    Value Primitive(PrimitiveType type);

    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void FailAt(std::size_t offset, const std::string& message) const;

private:
    std::uint64_t Little(int bytes);
    void Need(std::size_t bytes, const char* what);

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_;
};

}  // namespace qv::nrbf
