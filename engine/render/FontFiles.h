#pragma once
#include <string>

namespace qv {

// One face the game wants: a family and weight, and where Debian's package puts it.
struct FontRequest {
    const char* family;  // as fontconfig names it ("NanumGothic")
    bool bold;
    const char* knownPath;  // used when fontconfig is missing or knows no such family
};

// The file of a face: fontconfig's answer when it has that very family in that weight, otherwise the
// known path; empty when neither exists.
std::string FindFontFile(const FontRequest& request);

}  // namespace qv
