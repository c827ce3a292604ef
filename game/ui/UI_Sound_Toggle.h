#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"

// Plays a sound whenever the toggle on the same object changes, on and off alike.
class UI_Sound_Toggle : public qv::Component {
public:
    qv::AudioClipPtr SoundClip;

protected:
    void Start() override;

private:
    qv::Ref<qv::Toggle> _Toggle;
};
