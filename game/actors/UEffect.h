#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "game/frame/SoundEnums.h"
#include "game/tables/EffectEnums.h"

class UCharacter;

// The component on every effect template: plays its sound, can start at a socket of the character it
// was spawned for, and removes its object once its particles have finished.
class UEffect : public qv::Component {
public:
    bool UseAutoDestroy = true;
    eSOUND_TYPE SoundType = eSOUND_TYPE::Sound3D;
    qv::AudioClipPtr SoundClip;
    bool LookAtCamera = false;
    // How an actor places the effect on itself.
    bool AttachToCharacter = true;
    eLOCATION EffectLocation = eLOCATION::None;
    bool UseCharacterEffectScale = false;
    qv::Ref<UCharacter> Parent;
    std::string AttachSocket;
    std::vector<qv::Ref<qv::ParticleSystem>> PSList;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Init_ByCharacter(UCharacter* parent);
    // Stops emitting; the object goes when the last particle is gone (at once without particles to wait for).
    void SetStopPS();
    // Some particle system on an active object still emits or shows particles.
    bool IsAlivePS() const;
};
