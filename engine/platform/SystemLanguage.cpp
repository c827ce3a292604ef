#include "engine/platform/SystemLanguage.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace qv {

namespace {
// "C" and "POSIX" (with or without a code set) name no language: the next source says.
bool NamesALanguage(std::string_view locale) {
    const std::string_view name = locale.substr(0, locale.find('.'));
    return !name.empty() && name != "C" && name != "POSIX";
}
}  // namespace

std::string SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && NamesALanguage(value)) return value;
    }
    std::string language = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) language = locales[0].language;
        SDL_free(locales);
    }
    return language;
}

}  // namespace qv
