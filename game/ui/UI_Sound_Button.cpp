/*
 * Start subscribes to the button on its own object; without one the component stays idle, and the
 * listener re-checks its reference before playing.
 */
#include "game/ui/UI_Sound_Button.h"

#include "engine/assets/TypeRegistry.h"
#include "game/ui/FUISound.h"

QV_COMPONENT(UI_Sound_Button) { t.Field("SoundClip", &UI_Sound_Button::SoundClip); }

void UI_Sound_Button::Start() {
    _Button = qv::Ref<qv::Button>(GetComponent<qv::Button>());
    if (!_Button) return;
    const qv::Ref<UI_Sound_Button> self(this);
    _Button->onClick.AddListener([self] {
        if (self) FUISound::Play2D(self->SoundClip);
    });
}
