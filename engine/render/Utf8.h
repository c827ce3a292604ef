#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// Decodes the code point at `pos` and advances it; malformed bytes read as U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t cp);
// Whether the bytes are well-formed UTF-8: no stray or missing continuation bytes, overlong forms,
// surrogates or code points above U+10FFFF.
bool IsValidUtf8(std::string_view text);
std::size_t CountCodePoints(std::string_view text);
// The byte length of the first `count` code points.
std::size_t Utf8Prefix(std::string_view text, std::size_t count);
// Removes the last code point.
void PopBackUtf8(std::string& text);

}  // namespace qv
