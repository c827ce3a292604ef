/*
 * Plays music and effects on audio sources that lie ready in the scene, sorted into one pool for
 * music and three for effects. A source is taken from its pool, played by a routine and given back
 * when its fade or clip has ended, so a source in a pool is free. CurSourceBGM, CurBGMType and
 * CurBGMVolumeRate describe the current music; a source that is fading out no longer belongs to
 * them. Music that must survive a scene change moves to a source outside the scene, and the next
 * manager takes it over from there.
 */
#include "game/frame/USoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/frame/FFrameLinks.h"
#include "game/frame/assert_cs.h"

QV_COMPONENT(USoundManager) {
    t.Field("Sound_Hit", &USoundManager::Sound_Hit)
        .Field("Sound_AbilitySelect_Start", &USoundManager::Sound_AbilitySelect_Start)
        .Field("Sound_AbilitySelect_Etc", &USoundManager::Sound_AbilitySelect_Etc)
        .Field("Sound_StageChangeAlarm", &USoundManager::Sound_StageChangeAlarm)
        .Field("Sound_Skill_Disable", &USoundManager::Sound_Skill_Disable)
        .Field("Sound_PlayerHit", &USoundManager::Sound_PlayerHit)
        .Field("ActiveBGM", &USoundManager::ActiveBGM)
        .Field("BGMFadeDuration", &USoundManager::BGMFadeDuration)
        .Field("BGM_Lobby", &USoundManager::BGM_Lobby)
        .Field("BGM_InGame_Normal", &USoundManager::BGM_InGame_Normal)
        .Field("BGM_InGame_Boss", &USoundManager::BGM_InGame_Boss)
        .Field("BGM_InGame_Result", &USoundManager::BGM_InGame_Result)
        .Field("Tr_BGMRoot", &USoundManager::Tr_BGMRoot)
        .Field("Tr_Sound2DRoot", &USoundManager::Tr_Sound2DRoot)
        .Field("Tr_Sound3DRoot", &USoundManager::Tr_Sound3DRoot)
        .Field("Tr_FSound3DRoot", &USoundManager::Tr_FSound3DRoot)
        .Field("bPlaySound", &USoundManager::bPlaySound)
        .Method("SetBGMVolume", &USoundManager::SetBGMVolume)
        .Method("SetSoundVolume", &USoundManager::SetSoundVolume);
}

namespace {

using SourcePool = std::vector<qv::Ref<qv::AudioSource>>;

// Every audio source under the root, on active objects, in scene order.
void FillPool(SourcePool& pool, const qv::Ref<qv::GameObject>& root) {
    // Cleared first, so filling again does not list a source twice.
    pool.clear();
    if (!root) return;
    for (qv::AudioSource* source : root->GetComponentsInChildren<qv::AudioSource>(true))
        if (qv::IsActiveUnder(source->gameObject(), root->transform())) pool.emplace_back(source);
}

// The clip's factor from the sound table; clips the table does not name play at full volume.
float TableVolume(const qv::AudioClip& clip) {
    ISoundSettings* settings = FFrameLinks::Get().Sound;
    return settings ? settings->ClipVolume(clip.name()) : 1.0f;
}

// The free source taken next; sources destroyed behind the pool's back are dropped. None when empty.
qv::Ref<qv::AudioSource> Take(SourcePool& pool) {
    // Works from the back, so the source given back last is used first.
    while (!pool.empty()) {
        qv::Ref<qv::AudioSource> source = pool.back();
        pool.pop_back();
        if (source) return source;
    }
    return nullptr;
}

// Call it once for each Take: a second call would put the source in the pool twice, and two sounds
// would then share it.
void Release(qv::AudioSource& source, SourcePool& pool) {
    source.Stop();
    source.clip = nullptr;
    pool.emplace_back(&source);
}

// Continues what `from` plays on `to`, from the same point.
void ContinueOn(const qv::AudioSource& from, qv::AudioSource& to) {
    to.loop = from.loop;
    to.volume = from.volume;
    to.clip = from.clip;
    to.Play();
    to.SetTime(from.time());
}

// The music between two scenes: a source of no scene, playing until the next manager takes it over.
struct FKeptBGM : qv::EngineSystem {
    qv::Ref<qv::AudioSource> Source;
    eSOUND_BGM_TYPE Type = eSOUND_BGM_TYPE::None;
    // The clip's table factor without the player's volume, which the next manager multiplies in
    // itself.
    float VolumeRate = 1;
};

}  // namespace

// Runs on registration, possibly before Awake. The pools are filled before FBGMRoute learns of
// this manager, so a music request that comes through it finds sources.
void USoundManager::_ResetInstance() {
    FillPool(SourceBGMPool, Tr_BGMRoot);
    FillPool(Source2DPool, Tr_Sound2DRoot);
    FillPool(Source3DPool, Tr_Sound3DRoot);
    FillPool(FSource3DPool, Tr_FSound3DRoot);
    FBGMRoute::Set(this);
    if (ISoundSettings* settings = FFrameLinks::Get().Sound) settings->ReadVolumes(SavedBGMVolume, SavedSoundVolume);
}

void USoundManager::Start() { _TakeOverKeptBGM(); }

void USoundManager::KeepBGMThroughSceneChange() {
    if (!CurSourceBGM || !CurSourceBGM->isPlaying()) return;
    FKeptBGM& kept = qv::Engine::Get().GetSystem<FKeptBGM>();
    // Music kept earlier and not taken over would otherwise play on beside the new one.
    if (kept.Source) qv::GameObject::Destroy(&kept.Source->gameObject());
    qv::GameObject* holder = qv::GameObject::Create("KeptBGM");
    qv::GameObject::DontDestroyOnLoad(holder);
    auto* source = holder->AddComponent<qv::AudioSource>();
    // Has to come before Release, which stops the old source and clears its clip.
    ContinueOn(*CurSourceBGM, *source);
    kept.Source = qv::Ref<qv::AudioSource>(source);
    kept.Type = CurBGMType;
    kept.VolumeRate = CurBGMVolumeRate;
    // This manager goes with its scene; the music is no longer its own.
    Release(*CurSourceBGM, SourceBGMPool);
    // This also ends a running fade-in, which stops once its source is no longer the current one.
    CurSourceBGM.reset();
    CurBGMType = eSOUND_BGM_TYPE::None;
}

// Called from both PlayBGM and Start, whichever comes first; with nothing kept it does nothing.
void USoundManager::_TakeOverKeptBGM() {
    FKeptBGM& kept = qv::Engine::Get().GetSystem<FKeptBGM>();
    if (!kept.Source) return;
    qv::Ref<qv::AudioSource> keptSource = std::move(kept.Source);
    if (qv::Ref<qv::AudioSource> source = ActiveBGM ? Take(SourceBGMPool) : nullptr) {
        ContinueOn(*keptSource, *source);
        // The copied volume may come from the middle of a fade, so it is set to the full value: a
        // clip factor of 0.5 and a saved volume of 0.6 give 0.3.
        source->volume = kept.VolumeRate * SavedBGMVolume;
        CurSourceBGM = source;
        CurBGMType = kept.Type;
        CurBGMVolumeRate = kept.VolumeRate;
    }
    // Done even if no pool source took the music over, so with ActiveBGM off or an empty pool the
    // music ends here.
    keptSource->Stop();
    qv::GameObject::Destroy(&keptSource->gameObject());
}

void USoundManager::OnDestroy() { FBGMRoute::Clear(this); }

void USoundManager::PlayBGM(eSOUND_BGM_TYPE type) {
    // The scene start may ask for its music before this manager's first frame.
    _TakeOverKeptBGM();
    // Asking for the music that already plays changes nothing. This lets kept music run on without
    // a restart when the next scene wants the same type.
    if (!ActiveBGM || type == CurBGMType) return;
    // The old music fades out on its own source while the new one fades in on another, so a switch
    // needs a second free source in the pool.
    if (CurSourceBGM) {
        StartRoutine(CO_FadeOutBGM(CurSourceBGM));
        CurSourceBGM.reset();
    }
    CurBGMType = type;
    if (type == eSOUND_BGM_TYPE::None) return;

    qv::Ref<qv::AudioSource> source = Take(SourceBGMPool);
    assert_cs::set(source);
    if (!source) return;
    CurSourceBGM = source;
    source->clip = _BGMClip(type);
    StartRoutine(CO_FadeInBGM(source));
}

// Returns a reference, so the empty clip is a static that outlives the call. PlayBGM returns
// before asking for None.
const qv::AudioClipPtr& USoundManager::_BGMClip(eSOUND_BGM_TYPE type) const {
    static const qv::AudioClipPtr none;
    switch (type) {
        case eSOUND_BGM_TYPE::Lobby: return BGM_Lobby;
        case eSOUND_BGM_TYPE::InGame_Normal: return BGM_InGame_Normal;
        case eSOUND_BGM_TYPE::InGame_Boss: return BGM_InGame_Boss;
        case eSOUND_BGM_TYPE::InGame_Result: return BGM_InGame_Result;
        case eSOUND_BGM_TYPE::None: break;
    }
    assert_cs::def(ToString(type));
    return none;
}

// The share of the fade that one frame covers: with a duration of 0.5 s, a frame of 0.025 s adds
// 0.05, about 20 frames in all. Unscaled time keeps fades going while a scene change holds the
// time scale at 0.
float USoundManager::_FadeStep() const {
    if (BGMFadeDuration <= 0) return 1;  // no fade: the next frame is at the end
    return static_cast<float>(qv::Time::unscaledDeltaTime()) / BGMFadeDuration;
}

qv::Routine USoundManager::CO_FadeInBGM(qv::Ref<qv::AudioSource> source) {
    CurBGMVolumeRate = source->clip ? TableVolume(*source->clip) : 1.0f;
    source->volume = 0;
    source->Play();
    const float target = CurBGMVolumeRate * SavedBGMVolume;
    float progress = 0;
    while (progress < 1) {
        co_await qv::NextFrame{};
        // The source is not released here: whoever replaced it as the current one has taken care
        // of that.
        if (!source || CurSourceBGM != source) co_return;  // a later switch fades it out
        progress += _FadeStep();
        source->volume = std::lerp(0.0f, target, std::clamp(progress, 0.0f, 1.0f));
    }
    // Multiplied again because SetBGMVolume may have changed the saved volume during the fade,
    // while target still holds the one from its start.
    source->volume = CurBGMVolumeRate * SavedBGMVolume;
}

qv::Routine USoundManager::CO_FadeOutBGM(qv::Ref<qv::AudioSource> source) {
    // Starts from the volume of this moment, which is below the full one if the fade-in was cut
    // short. From 0.4, a progress of 0.25 gives 0.3.
    const float start = source->volume;
    float progress = 0;
    while (progress < 1) {
        co_await qv::NextFrame{};
        if (!source) co_return;
        progress += _FadeStep();
        source->volume = std::lerp(start, 0.0f, std::clamp(progress, 0.0f, 1.0f));
    }
    // Only now is the source free; given back earlier, it could be taken for other music while
    // still fading.
    Release(*source, SourceBGMPool);
}

std::vector<qv::Ref<qv::AudioSource>>* USoundManager::_EffectPool(eSOUND_TYPE type) {
    switch (type) {
        case eSOUND_TYPE::Sound2D: return &Source2DPool;
        case eSOUND_TYPE::Sound3D: return &Source3DPool;
        case eSOUND_TYPE::FSound3D: return &FSource3DPool;
    }
    return nullptr;
}

void USoundManager::PlaySound(const qv::AudioClipPtr& clip, eSOUND_TYPE type, const qv::Transform* owner) {
    // A saved volume below 0.01 counts as muted, so no source is taken for it.
    if (!bPlaySound || !clip || SavedSoundVolume < 0.01f) return;
    SourcePool* pool = _EffectPool(type);
    if (!pool) return;
    qv::Ref<qv::AudioSource> source = Take(*pool);
    // With no free source the effect is dropped rather than cutting off one that plays. Only the
    // FSound3D pool reports this.
    if (!source) {
        if (type == eSOUND_TYPE::FSound3D) assert_cs::msg("FSound 소스가 부족합니다. 늘려 주세요");
        return;
    }
    // The position is copied once; the sound does not follow an owner that moves on.
    if (type != eSOUND_TYPE::Sound2D && owner) source->transform().SetPosition(owner->position());
    source->clip = clip;
    StartRoutine(CO_PlaySound(source, *pool));
}

// The pool is one of this manager's members, so the reference stays good while the routine runs on
// the manager. The caller must have set the clip, which is read at once.
qv::Routine USoundManager::CO_PlaySound(qv::Ref<qv::AudioSource> source, SourcePool& pool) {
    SourcePlayList.push_back(source);
    // Fixed for the whole clip: a factor of 0.5 and a saved volume of 0.8 play at 0.4, and a later
    // SetSoundVolume affects only effects started after it.
    source->volume = TableVolume(*source->clip) * SavedSoundVolume;
    source->Play();
    // Audio runs in real time, so the wait does too; a scaled wait would hold the source for as
    // long as the game is paused.
    co_await qv::WaitRealSeconds{source->clipLength()};
    std::erase(SourcePlayList, source);
    if (source) Release(*source, pool);
}

void USoundManager::SetBGMVolume(float vol) {
    if (ISoundSettings* settings = FFrameLinks::Get().Sound) settings->KeepBGMVolume(vol);
    SavedBGMVolume = vol;
    // Changes the current music at once; music already fading out keeps to its own fade.
    if (CurSourceBGM) CurSourceBGM->volume = CurBGMVolumeRate * vol;
}

void USoundManager::SetSoundVolume(float vol) {
    if (ISoundSettings* settings = FFrameLinks::Get().Sound) settings->KeepSoundVolume(vol);
    SavedSoundVolume = vol;
}

void USoundManager::OnEnableSound(bool enable) {
    bPlaySound = enable;
    if (enable) return;
    // The sources are stopped but not released: each one's CO_PlaySound is still waiting and gives
    // it back when the clip's length has passed. Music is not affected.
    for (const qv::Ref<qv::AudioSource>& source : SourcePlayList)
        if (source) source->Stop();
}
