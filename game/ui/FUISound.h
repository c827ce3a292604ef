#pragma once
#include "engine/audio/AudioClip.h"

// The UI's flat sounds (clicks, toggles, popups) through the sound manager; nothing without one.
struct FUISound {
    static void Play2D(const qv::AudioClipPtr& clip);
};
