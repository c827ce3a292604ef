#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/persist/NrbfValue.h"

namespace qv::nrbf {

struct Decoded {
    std::vector<Value> roots;  // one per stream, in order
    std::size_t end = 0;       // offset just past the last stream read
};

// Reads `streams` complete streams from the start of `bytes`; whatever follows them is ignored.
// Damaged or hostile input gives an error naming the byte offset; memory use stays proportional
// to the input.
Result<Decoded> Read(std::span<const std::uint8_t> bytes, std::size_t streams = 1);

}  // namespace qv::nrbf
