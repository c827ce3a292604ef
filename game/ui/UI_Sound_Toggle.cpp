/*
 * Start subscribes to the toggle on its own object, if there is one; the listener plays the clip
 * without reading the new state.
 */
#include "game/ui/UI_Sound_Toggle.h"

#include "engine/assets/TypeRegistry.h"
#include "game/ui/FUISound.h"

QV_COMPONENT(UI_Sound_Toggle) { t.Field("SoundClip", &UI_Sound_Toggle::SoundClip); }

void UI_Sound_Toggle::Start() {
    _Toggle = qv::Ref<qv::Toggle>(GetComponent<qv::Toggle>());
    if (!_Toggle) return;
    const qv::Ref<UI_Sound_Toggle> self(this);
    _Toggle->onValueChanged.AddListener([self] {
        if (self) FUISound::Play2D(self->SoundClip);
    });
}
