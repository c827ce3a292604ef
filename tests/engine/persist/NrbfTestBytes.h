#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Spells out serialized bytes field by field, so fixtures read like the format's record layouts.
class Bytes {
public:
    Bytes& u8(std::uint8_t v) {
        data_.push_back(v);
        return *this;
    }
    Bytes& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            data_.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // A length-prefixed string (the fixtures stay below 128 bytes, so the prefix is one byte).
    Bytes& str(std::string_view text) {
        u8(static_cast<std::uint8_t>(text.size()));
        data_.insert(data_.end(), text.begin(), text.end());
        return *this;
    }
    Bytes& raw(const std::vector<std::uint8_t>& more) {
        data_.insert(data_.end(), more.begin(), more.end());
        return *this;
    }
    // SerializedStreamHeader: root id, no header objects, version 1.0.
    Bytes& header(std::int32_t rootId = 1) { return u8(0).i32(rootId).i32(-1).i32(1).i32(0); }

    const std::vector<std::uint8_t>& data() const { return data_; }

private:
    std::vector<std::uint8_t> data_;
};

inline constexpr std::string_view kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
