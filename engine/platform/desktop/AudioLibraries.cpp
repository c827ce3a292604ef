#include "engine/platform/AudioLibraries.h"

#include <dlfcn.h>

#include <cstdlib>

namespace qv {

namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void PrepareAudioLibraries() {
    if (std::getenv("ALSOFT_LOGLEVEL")) return;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // The same instance of libasound that OpenAL loads later; the handle stays open so the handler stays.
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL)) {
        if (auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
            setHandler(IgnoreAlsaMessage);
    }
}

}  // namespace qv
