#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/frame/IBGMPlayer.h"
#include "game/frame/SoundEnums.h"
#include "game/frame/USingleton.h"

namespace qv {
class Transform;
}

// Music with cross-fades and short effects, all from the audio sources placed under the four root
// nodes of the scene: no source is made at run time, so the sources under a root bound how many sounds
// of that kind play at once. Volumes are the clip's factor from the sound table times the player's
// setting. The registered manager is the engine's music player (FBGMRoute).
class USoundManager : public USingleton<USoundManager>, public IBGMPlayer {
public:
    // Shared effects that other code plays through PlaySound.
    qv::AudioClipPtr Sound_Hit;
    qv::AudioClipPtr Sound_AbilitySelect_Start;
    qv::AudioClipPtr Sound_AbilitySelect_Etc;
    qv::AudioClipPtr Sound_StageChangeAlarm;
    qv::AudioClipPtr Sound_Skill_Disable;
    qv::AudioClipPtr Sound_PlayerHit;  // the player hurt by a hit

    bool ActiveBGM = true;      // false: PlayBGM does nothing
    float BGMFadeDuration = 1;  // seconds of real time for a music fade in or out

    qv::AudioClipPtr BGM_Lobby;
    qv::AudioClipPtr BGM_InGame_Normal;
    qv::AudioClipPtr BGM_InGame_Boss;
    qv::AudioClipPtr BGM_InGame_Result;

    // The audio sources under each root form its pool; the music needs two, as the old music fades out
    // while the new one fades in.
    qv::Ref<qv::GameObject> Tr_BGMRoot;
    qv::Ref<qv::GameObject> Tr_Sound2DRoot;
    qv::Ref<qv::GameObject> Tr_Sound3DRoot;
    qv::Ref<qv::GameObject> Tr_FSound3DRoot;

    bool bPlaySound = true;  // effects may play

    // The free sources of each pool; the last one is taken first.
    std::vector<qv::Ref<qv::AudioSource>> SourceBGMPool;
    std::vector<qv::Ref<qv::AudioSource>> Source2DPool;
    std::vector<qv::Ref<qv::AudioSource>> Source3DPool;
    std::vector<qv::Ref<qv::AudioSource>> FSource3DPool;
    // Effect sources playing now.
    std::vector<qv::Ref<qv::AudioSource>> SourcePlayList;

    float CurBGMVolumeRate = 1;  // the sound-table factor of the current music clip
    qv::Ref<qv::AudioSource> CurSourceBGM;
    eSOUND_BGM_TYPE CurBGMType = eSOUND_BGM_TYPE::None;

    // The player's music and effect volumes (0 to 1), copied from the device settings.
    float SavedBGMVolume = 1;
    float SavedSoundVolume = 1;

    // Switches the music, fading the old out and the new in; asking for the music already playing keeps
    // it running.
    void PlayBGM(eSOUND_BGM_TYPE type) override;
    // Hands the music playing now to a source that outlives the scene; the next scene's manager takes it
    // over where it has got to.
    void KeepBGMThroughSceneChange() override;
    // Plays one effect. Positional kinds sound from where `owner` is when the effect starts (without an
    // owner, from where their source last played).
    void PlaySound(const qv::AudioClipPtr& clip, eSOUND_TYPE type, const qv::Transform* owner);

    float GetBGMVolume() const { return SavedBGMVolume; }
    // Stores the volume in the device settings and saves them; the music changes at once.
    void SetBGMVolume(float vol);
    float GetSoundVolume() const { return SavedSoundVolume; }
    // Stores and saves; effects already playing keep their volume.
    void SetSoundVolume(float vol);

    void Start() override;

    // Disabling also stops the effects playing now.
    void OnEnableSound(bool enable);

protected:
    void _ResetInstance() override;
    void OnDestroy() override;

private:
    const qv::AudioClipPtr& _BGMClip(eSOUND_BGM_TYPE type) const;
    // Takes over the music an earlier scene's manager kept playing (once the sources are on).
    void _TakeOverKeptBGM();
    std::vector<qv::Ref<qv::AudioSource>>* _EffectPool(eSOUND_TYPE type);
    // The share of a fade that this frame's real time covers.
    float _FadeStep() const;

    qv::Routine CO_FadeInBGM(qv::Ref<qv::AudioSource> source);
    qv::Routine CO_FadeOutBGM(qv::Ref<qv::AudioSource> source);
    qv::Routine CO_PlaySound(qv::Ref<qv::AudioSource> source, std::vector<qv::Ref<qv::AudioSource>>& pool);
};
