/*
 * Keeps a pool of shakes for each setting and offsets the known cameras during rendering for as
 * long as a shake runs. `StartCameraShake` takes a shake from its pool and puts it on the running
 * list; `Update` advances that list and retires what has ended. The render hooks exist only while
 * the list has entries. `Start` adds the main camera, and any other camera has to come through
 * `AddCamera` to be shaken.
 */
#include "game/actors/UCameraShakeMng.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/actors/FCombatLinks.h"
#include "game/frame/assert_cs.h"

QV_COMPONENT(UCameraShakeMng) { t.Field("RefDataArray", &UCameraShakeMng::RefDataArray); }

namespace {
// A paused game does not shake.
constexpr float kMinShakeTimeScale = 0.1f;
}  // namespace

void UCameraShakeMng::Awake() {
    // Sized once: a setting appended to `RefDataArray` later has no pool, so its index is refused.
    ShakePull = std::make_unique<std::vector<std::vector<std::unique_ptr<FCameraShake>>>>(RefDataArray.size());
    if (ICombatStage* stage = FCombatLinks::Get().Stage) stage->RegistCameraShakeMng(this);
}

void UCameraShakeMng::Start() {
    if (qv::Camera* camera = qv::Camera::main()) AddCamera(camera);
}

void UCameraShakeMng::OnDestroy() {
    // The hooks capture `this`, so they must be gone before the object is.
    _RemoveRenderHooks();
    CameraShakeList.clear();
}

void UCameraShakeMng::AddCamera(qv::Camera* camera) {
    if (!camera) return;
    const bool known = std::any_of(CameraList.begin(), CameraList.end(),
                                   [camera](const qv::Ref<qv::Camera>& c) { return c.get() == camera; });
    assert_cs::set(!known);
    if (known) return;
    CameraList.emplace_back(camera);
    // Having an entry here is what lets a camera be shaken; the zero is a placeholder until a
    // pre-render stores the real position.
    CameraPreRenderPositionDic[camera] = qv::Vec3{0, 0, 0};
}

void UCameraShakeMng::StartCameraShake(int index) {
    FCameraShake* shake = AllocCameraShake(index);
    if (!shake) return;
    // Marks the shake busy, or the next request for this index would be given the same one.
    shake->isShaking = true;
    _RegisterCameraShake(shake);
}

FCameraShake* UCameraShakeMng::AllocCameraShake(int index) {
    assert_cs::set(static_cast<bool>(ShakePull));
    if (!ShakePull) return nullptr;
    const bool valid = index >= 0 && static_cast<std::size_t>(index) < ShakePull->size();
    assert_cs::set(valid, "StartCameraShake : no shake setting at index " + std::to_string(index));
    if (!valid) return nullptr;
    auto& pool = (*ShakePull)[static_cast<std::size_t>(index)];
    for (const std::unique_ptr<FCameraShake>& shake : pool) {
        if (shake->isShaking) continue;
        shake->Reset();
        return shake.get();
    }
    const FCameraShakeData& data = RefDataArray[static_cast<std::size_t>(index)];
    if (!data.enabled) return nullptr;
    auto shake = std::make_unique<FCameraShake>();
    shake->Init(data);
    shake->Reset();
    pool.push_back(std::move(shake));
    // The pool owns its shakes through pointers, so this address stays valid when the vector
    // grows; the running list relies on that.
    return pool.back().get();
}

void UCameraShakeMng::_RegisterCameraShake(FCameraShake* shake) {
    CameraShakeList.push_back(shake);
    if (!bResistedCamera) _InstallRenderHooks();
}

void UCameraShakeMng::_UnregisterCameraShake(FCameraShake* shake) {
    std::erase(CameraShakeList, shake);
    if (CameraShakeList.empty()) _RemoveRenderHooks();
}

void UCameraShakeMng::_InstallRenderHooks() {
    qv::RenderSystem& render = qv::RenderSystem::Get();
    _PreRenderHook = render.onPreRender.Add([this](qv::Camera& camera) { _OnPreRenderCamera(camera); });
    _PostRenderHook = render.onPostRender.Add([this](qv::Camera& camera) { _OnPostRenderCamera(camera); });
    bResistedCamera = true;
}

void UCameraShakeMng::_RemoveRenderHooks() {
    if (!bResistedCamera) return;
    // At shutdown the engine may already be gone, which leaves nothing to detach from.
    if (auto* render = qv::Engine::TryGet() ? &qv::RenderSystem::Get() : nullptr) {
        render->onPreRender.Remove(_PreRenderHook);
        render->onPostRender.Remove(_PostRenderHook);
    }
    bResistedCamera = false;
}

void UCameraShakeMng::Update() {
    const float dt = qv::Time::deltaTime();
    // Runs backwards because ending a shake erases it from this list. If the middle one of three
    // ends, the last slides from 2 to 1, already updated, and the loop goes on with 0.
    for (std::size_t i = CameraShakeList.size(); i-- > 0;) {
        FCameraShake* shake = CameraShakeList[i];
        if (shake->Update(dt)) continue;
        shake->isShaking = false;
        _UnregisterCameraShake(shake);
    }
}

void UCameraShakeMng::_OnPreRenderCamera(qv::Camera& camera) {
    if (qv::Time::timeScale() < kMinShakeTimeScale) return;
    auto it = CameraPreRenderPositionDic.find(&camera);
    if (it == CameraPreRenderPositionDic.end()) return;
    // Must be saved before the first shake touches the camera, since the post-render hook writes
    // this value back.
    it->second = camera.transform().localPosition();
    for (const FCameraShake* shake : CameraShakeList) shake->OnPreRenderCamera(camera);
}

void UCameraShakeMng::_OnPostRenderCamera(qv::Camera& camera) {
    if (qv::Time::timeScale() < kMinShakeTimeScale) return;
    auto it = CameraPreRenderPositionDic.find(&camera);
    // The same tests as before rendering, so a camera skipped there is not moved to an outdated
    // position.
    if (it == CameraPreRenderPositionDic.end()) return;
    camera.transform().SetLocalPosition(it->second);
}
