#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/actors/FCameraShake.h"
#include "game/actors/FCameraShakeData.h"

namespace qv {
class Camera;
}

// Screen shakes started by index from hits and clip events. A shake moves the cameras only while they
// render and puts them back right after, so no other code ever sees a shaken camera.
class UCameraShakeMng : public qv::Component {
public:
    std::vector<FCameraShakeData> RefDataArray;  // the settings; a shake index is a position here

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartCameraShake(int index);
    // An idle shake of setting `index` made ready, or a new one; none when the setting is disabled and
    // every pooled shake is busy.
    FCameraShake* AllocCameraShake(int index);
    void AddCamera(qv::Camera* camera);

    bool IsResistedCamera() const { return bResistedCamera; }
    std::size_t RunningShakeCount() const { return CameraShakeList.size(); }

    void _RegisterCameraShake(FCameraShake* shake);
    void _UnregisterCameraShake(FCameraShake* shake);
    void _OnPreRenderCamera(qv::Camera& camera);
    void _OnPostRenderCamera(qv::Camera& camera);

private:
    void _InstallRenderHooks();
    void _RemoveRenderHooks();

    // One pool of shakes per setting; pools only grow.
    std::unique_ptr<std::vector<std::vector<std::unique_ptr<FCameraShake>>>> ShakePull;
    std::vector<qv::Ref<qv::Camera>> CameraList;
    bool bResistedCamera = false;
    std::vector<FCameraShake*> CameraShakeList;
    std::unordered_map<const qv::Camera*, qv::Vec3> CameraPreRenderPositionDic;
    std::uint64_t _PreRenderHook = 0;
    std::uint64_t _PostRenderHook = 0;
};
