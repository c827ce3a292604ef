#pragma once
#include <cstdint>

// The languages of the string table.
enum class eLANGUAGE : std::int32_t { Korea = 0, English = 1 };
