/*
 * Turns scalars and length-prefixed strings into bytes and back. The writer appends to a vector
 * owned by its caller, while the reader moves a cursor through a span it does not own. Fixed-width
 * multi-byte numbers pass through the private Little methods in both directions, and failures are
 * thrown as FormatError. The reader's starting offset must lie within the span, because Remaining
 * subtracts it without a check.
 */
#include "engine/persist/NrbfBytes.h"

#include <bit>
#include <limits>

namespace qv::nrbf {

// Shifting makes the result independent of the host's byte order: 0x1234 in two bytes gives 34 12.
// Bits above the requested width are dropped.
void ByteWriter::Little(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::LengthPrefixed(const std::string& text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw FormatError{"a string of " + std::to_string(text.size()) + " bytes is too long to write"};
    auto length = static_cast<std::uint32_t>(text.size());
    // Each byte carries seven bits, and its high bit says that more follow: a length of 300 is
    // written as AC 02.
    while (length >= 0x80) {
        U8(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    U8(static_cast<std::uint8_t>(length));
    out_.insert(out_.end(), text.begin(), text.end());
}

void ByteWriter::Primitive(const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // bit_cast keeps the exact bit pattern, where a numeric cast would turn 1.5 into 1.
            if constexpr (std::is_same_v<T, float>) Little(std::bit_cast<std::uint32_t>(v), 4);
            else if constexpr (std::is_same_v<T, double>) Little(std::bit_cast<std::uint64_t>(v), 8);
            else if constexpr (std::is_integral_v<T>) Little(static_cast<std::uint64_t>(v), sizeof(T));
        },
        value.data());
}

void ByteReader::FailAt(std::size_t offset, const std::string& message) const {
    throw FormatError{"byte " + std::to_string(offset) + ": " + message};
}

void ByteReader::Fail(const std::string& message) const { FailAt(pos_, message); }

void ByteReader::Need(std::size_t bytes, const char* what) {
    if (bytes > Remaining())
        Fail(std::string("input ends inside ") + what + " (" + std::to_string(bytes) + " bytes needed, " +
             std::to_string(Remaining()) + " left)");
}

std::uint64_t ByteReader::Little(int bytes) {
    Need(static_cast<std::size_t>(bytes), "a number");
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += static_cast<std::size_t>(bytes);
    return v;
}

std::uint8_t ByteReader::U8() { return static_cast<std::uint8_t>(Little(1)); }

std::int32_t ByteReader::I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Little(4))); }

std::int32_t ByteReader::Count(const char* what, std::size_t minBytes) {
    // Kept so that errors point at the start of the count, not behind it.
    const std::size_t at = pos_;
    const std::int32_t count = I32();
    if (count < 0) FailAt(at, std::string("negative ") + what + " " + std::to_string(count));
    // Dividing avoids a product that could overflow: 10 things of 5 bytes with 40 bytes left fail,
    // as 10 exceeds 8. minBytes must not be zero.
    if (static_cast<std::size_t>(count) > Remaining() / minBytes)
        FailAt(at, std::string(what) + " " + std::to_string(count) + " cannot fit in the " +
                       std::to_string(Remaining()) + " bytes left");
    return count;
}

std::string ByteReader::LengthPrefixed() {
    const std::size_t at = pos_;
    std::uint32_t length = 0;
    for (int group = 0;; ++group) {
        const std::uint8_t b = U8();
        // The fifth group starts at bit 28, so 0x07 is the highest value that keeps the length
        // within a signed 32-bit integer. A set continuation bit exceeds it too, which limits the
        // prefix to five bytes.
        if (group == 4 && b > 0x07) FailAt(at, "string length prefix out of range");
        length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * group);
        if (!(b & 0x80)) break;
    }
    if (length > Remaining())
        FailAt(at, "string of " + std::to_string(length) + " bytes but only " + std::to_string(Remaining()) +
                       " bytes left");
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return text;
}

Value ByteReader::Primitive(PrimitiveType type) {
    switch (type) {
        // Any nonzero byte reads as true.
        case PrimitiveType::Boolean: return U8() != 0;
        case PrimitiveType::Byte: return U8();
        case PrimitiveType::Int32: return I32();
        case PrimitiveType::UInt32: return static_cast<std::uint32_t>(Little(4));
        case PrimitiveType::Int64: return static_cast<std::int64_t>(Little(8));
        case PrimitiveType::UInt64: return Little(8);
        case PrimitiveType::Single: return std::bit_cast<float>(static_cast<std::uint32_t>(Little(4)));
        case PrimitiveType::Double: return std::bit_cast<double>(Little(8));
        default: Fail("unsupported primitive type " + std::string(NameOf(type)));
    }
}

}  // namespace qv::nrbf
