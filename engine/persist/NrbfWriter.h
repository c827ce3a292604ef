#pragma once
#include <cstdint>
#include <vector>

#include "engine/persist/NrbfValue.h"

namespace qv::nrbf {

// Encodes each root as one complete stream, the streams back to back. The bytes depend only on
// the graph: ids follow the .NET formatter's order (root 1, then libraries, strings, nested value
// types and referenced objects as met, referenced objects written breadth-first).
Result<std::vector<std::uint8_t>> Write(const std::vector<Value>& roots);

}  // namespace qv::nrbf
