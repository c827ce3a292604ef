#pragma once
#include <string>

namespace qv {

// The user's language as the system states it ("ko_KR.UTF-8", "en_US", "ko"): the locale variables
// LC_ALL, LC_MESSAGES and LANG in that order of precedence (the "C" locale names none), then SDL's
// preferred locales (the browser's and other desktops' own setting); "en" when nothing says.
std::string SystemLanguage();

}  // namespace qv
