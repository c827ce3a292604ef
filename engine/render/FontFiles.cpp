#include "engine/render/FontFiles.h"

#include <filesystem>
#include <strings.h>

#ifdef QV_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace qv {
namespace {

#ifdef QV_HAVE_FONTCONFIG
// fontconfig always answers with its nearest face; only one of the asked family (under any of its names)
// and weight counts, so a missing font falls back to ours rather than to an arbitrary one.
std::string AskFontconfig(const FontRequest& request) {
    // A configuration of its own, destroyed afterwards: fontconfig's shared one is never freed.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string file;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family));
    FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        bool sameFamily = false;
        FcChar8* family = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i)
            sameFamily = sameFamily || strcasecmp(reinterpret_cast<const char*>(family), request.family) == 0;
        int weight = 0;
        const bool sameWeight = FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
                                (weight >= FC_WEIGHT_BOLD) == request.bold;
        FcChar8* path = nullptr;
        if (sameFamily && sameWeight && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}
#else
std::string AskFontconfig(const FontRequest&) { return {}; }
#endif

}  // namespace

std::string FindFontFile(const FontRequest& request) {
    if (std::string file = AskFontconfig(request); !file.empty()) return file;
    std::error_code ec;
    if (std::filesystem::is_regular_file(request.knownPath, ec)) return request.knownPath;
    return {};
}

}  // namespace qv
