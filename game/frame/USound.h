#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/frame/SoundEnums.h"

// Plays one effect through the sound manager when its object starts, optionally after a delay.
class USound : public qv::Component {
public:
    float Delay = 0;            // seconds
    bool DelayRealTime = true;  // the delay counts real time; false: scaled game time
    eSOUND_TYPE SoundType = eSOUND_TYPE::Sound3D;
    qv::AudioClipPtr SoundClip;

    void Start() override;

private:
    qv::Routine CO_Play();
};
