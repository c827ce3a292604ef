#pragma once
#include <optional>

#include "engine/render/RenderQuality.h"
#include "game/frame/USingleton.h"
#include "game/account/FGlobalData.h"
#include "game/account/FLocalSaveFile.h"
#include "game/frame/Constant.h"

// The device settings, loaded once from "gdata", and the distances at which monster models load.
// Lives across scene changes; a second instance removes itself.
class UGlobalData : public USingleton<UGlobalData> {
public:
    static constexpr std::string_view SaveName = "gdata";

    std::optional<FGlobalData> GlobalData;
    // Inside this distance a monster placeholder loads its model; beyond the other one it unloads it.
    float LoadModel_Dist = 4;
    float UnloadModel_Dist = 6;
    float LoadModel_SqrDist = 16;
    float UnloadModel_SqrDist = 36;

    void Awake() override;

    FGlobalData& GetGlobalData();
    void SaveGlobalData();
    // Puts the frame-rate choice into the engine's target frame rate and the renderer's quality.
    void OnApplyFrameQuality();
    // What the renderer may spend at a frame-quality choice: 0 and 1 (the default) keep the blob shadows and no
    // glow, which a software rasteriser or a weak phone draws at their frame rates; 2 adds the sun's shadow maps
    // and the glow of bright things. Other values draw as 1.
    static qv::RenderQuality RenderQualityFor(int frameQuality);

private:
    FLocalSaveFile _File{std::string(SaveName), Constant::GlobalVersion};
};
