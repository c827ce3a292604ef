#pragma once
#include <map>
#include <string>

#include "game/tables/FTableSource.h"

// A table source over texts held by the test: {{"Ability", "ID,...\n..."}}.
inline FTableSource Texts(std::map<std::string, std::string, std::less<>> texts) {
    return FTableSource::FromTexts(std::move(texts));
}

// A random source that always answers the same draw.
inline auto FixedDraw(std::int64_t r) {
    return [r](std::int64_t) { return r; };
}
