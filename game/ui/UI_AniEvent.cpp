/*
 * Offers methods that a UI animation can call by name, acting on its own object, passing the event
 * on or playing a clip. OnEvent does nothing while no action is set.
 */
#include "game/ui/UI_AniEvent.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "game/frame/assert_cs.h"
#include "game/ui/FUISound.h"

QV_COMPONENT(UI_AniEvent) {
    t.Method("OnDestroySelf", &UI_AniEvent::OnDestroySelf)
        .Method("OnDeactiveSelf", &UI_AniEvent::OnDeactiveSelf)
        .Method("OnEvent", &UI_AniEvent::OnEvent)
        .Method("OnPlaySound2D", &UI_AniEvent::OnPlaySound2D);
}

void UI_AniEvent::OnDestroySelf() { qv::GameObject::Destroy(&gameObject()); }

void UI_AniEvent::OnDeactiveSelf() { gameObject().SetActive(false); }

void UI_AniEvent::OnEvent() {
    if (EventDelegate) EventDelegate();
}

void UI_AniEvent::OnPlaySound2D(const std::string& clip) {
    // An empty name skips the load and gives null, which is reported with the object's name just
    // like a failed load.
    const qv::AudioClipPtr sound = clip.empty() ? nullptr : qv::AudioClip::Load(clip);
    assert_cs::set(sound != nullptr, gameObject().name() + " : 애니메이션 OnPlaySound2D 에 clip 을 연결해주세요");
    FUISound::Play2D(sound);
}
