/*
 * Connects the sound manager to the player's stored volumes and to the sound table through the
 * ISoundSettings interface. An installer registered during static initialization puts one shared
 * FSoundSettings into the context's frame links. Volumes are fetched from the global data on each
 * call and not cached here, so a change made elsewhere is seen on the next read.
 */
#include "game/account/UGlobalData.h"
#include "game/frame/FFrameLinks.h"
#include "game/frame/assert_cs.h"
#include "game/tables/UTableManager.h"

namespace {

// The device settings that hold the player's volumes; none, with a report, in a scene set up without them.
FGlobalData* DeviceSettings() {
    UGlobalData* global = UGlobalData::Inst();
    assert_cs::set(global, "USoundManager : no UGlobalData holds the player's volumes");
    return global ? &global->GetGlobalData() : nullptr;
}

void SaveDeviceSettings() {
    if (UGlobalData* global = UGlobalData::Inst()) global->SaveGlobalData();
}

// The sound manager's view of the device settings and the sound table.
class FSoundSettings : public ISoundSettings {
public:
    // On false both outputs are left untouched, so the caller must have its own values ready.
    bool ReadVolumes(float& bgm, float& sound) override {
        const FGlobalData* settings = DeviceSettings();
        if (!settings) return false;
        bgm = settings->BGMVolume;
        sound = settings->SoundVolume;
        return true;
    }
    void KeepBGMVolume(float volume) override {
        if (FGlobalData* settings = DeviceSettings()) {
            settings->BGMVolume = volume;
            // Each change is saved right away, so a caller that sends a stream of values, such as
            // a dragged slider, causes a save for each one.
            SaveDeviceSettings();
        }
    }
    void KeepSoundVolume(float volume) override {
        if (FGlobalData* settings = DeviceSettings()) {
            settings->SoundVolume = volume;
            SaveDeviceSettings();
        }
    }
    float ClipVolume(const std::string& clipName) override {
        const UTableManager* tables = UTableManager::Inst();
        // Without a table manager or a row for the clip the volume is 1.0, so an unlisted clip
        // keeps full volume.
        const FTable_Sound::INFO* info = tables ? tables->Sound.Get(clipName) : nullptr;
        return info ? info->Volume : 1.0f;
    }
};

// Only the initializer's side effect matters: it registers the installer before anything asks for
// the sound settings by name.
[[maybe_unused]] const bool kInstalled = FGameContext::AddInstaller([](FGameContext& context) {
    // Static storage keeps the object alive after the installer returns, since the context holds
    // just a pointer to it.
    static FSoundSettings settings;
    context.Part<FFrameLinks>().Sound = &settings;
});

}  // namespace
