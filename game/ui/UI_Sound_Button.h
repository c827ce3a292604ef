#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

// Plays a click sound whenever the button on the same object is clicked.
class UI_Sound_Button : public qv::Component {
public:
    qv::AudioClipPtr SoundClip;

protected:
    void Start() override;

private:
    qv::Ref<qv::Button> _Button;
};
