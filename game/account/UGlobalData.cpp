/*
 * Loads the device settings on first use, saves them on request, and turns their frame-quality
 * choice into the engine's target frame rate and the renderer's quality.
 */
#include "game/account/UGlobalData.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "game/frame/assert_cs.h"

QV_COMPONENT(UGlobalData) {
    t.Field("LoadModel_Dist", &UGlobalData::LoadModel_Dist).Field("UnloadModel_Dist", &UGlobalData::UnloadModel_Dist);
}

void UGlobalData::Awake() {
    if (!_RegisterPersistent()) return;
    // The distances can be set as component fields, so their squares are worked out again here: 4
    // becomes 16.
    LoadModel_SqrDist = LoadModel_Dist * LoadModel_Dist;
    UnloadModel_SqrDist = UnloadModel_Dist * UnloadModel_Dist;
}

FGlobalData& UGlobalData::GetGlobalData() {
    if (!GlobalData) {
        // This must fill GlobalData before the next line, because OnApplyFrameQuality comes back
        // through GetGlobalData and would otherwise load again without end.
        _File.LoadOrCreate(GlobalData);
        OnApplyFrameQuality();
    }
    return *GlobalData;
}

void UGlobalData::SaveGlobalData() {
    if (GlobalData) _File.Save(*GlobalData);
}

void UGlobalData::OnApplyFrameQuality() {
    int rate = 50;
    switch (GetGlobalData().FrameQuality) {
        case 0: rate = 30; break;
        case 1: rate = 50; break;
        case 2: rate = 60; break;
        default: assert_cs::def(std::to_string(GetGlobalData().FrameQuality)); break;
    }
    qv::Engine::Get().screen().targetFrameRate = rate;
    qv::RenderSystem::Get().quality = RenderQualityFor(GetGlobalData().FrameQuality);
}

qv::RenderQuality UGlobalData::RenderQualityFor(int frameQuality) {
    qv::RenderQuality quality;
    quality.shadowMaps = quality.bloom = frameQuality == 2;
    return quality;
}
