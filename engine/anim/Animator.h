#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseBinding.h"
#include "engine/core/Component.h"
#include "engine/core/StringHash.h"

namespace qv {

// A snapshot of one playing state of layer 0.
struct AnimatorStateInfo {
    std::int32_t nameHash = 0;      // StringHash of the state's name; 0 when there is no state
    std::int32_t fullPathHash = 0;  // StringHash("Base." + name)
    float normalizedTime = 0;       // loops done plus the fraction; keeps growing past 1 after the end
    float length = 0;               // clip seconds
    float speed = 1;                // the state's own speed
    bool loop = false;

    bool IsName(std::string_view name) const { return nameHash == StringHash(name); }
};

// Plays a controller's states on its object: parameters drive transitions, clips pose the children
// and call the object's components by method name at their event times.
// The AnimationSystem advances every enabled animator once per frame, after the components' Update
// and before LateUpdate: parameters written in Update take effect in the same frame, and LateUpdate
// sees the new pose. Events fire after the pose is written.
class Animator : public Component {
public:
    // Template fields.
    std::string controller;     // resource path of the controller, without extension
    float speed = 1;            // playback speed
    float timeScale = 1;        // the object's own time factor (a frozen character plays at 0.001)
    bool unscaledTime = false;  // run on real time, also while the game is paused (menus, popups)

    Animator() = default;

    // Loads a controller (cached by path) or takes one from text, and starts its default state with
    // default parameters. False, with the errors in the log, when it is missing or broken: the
    // animator then does nothing.
    bool SetController(std::string_view path);
    bool SetControllerText(std::string_view json, const std::string& sourceName = "inline");
    bool SetController(std::shared_ptr<const AnimatorController> asset);
    const AnimatorController* controllerAsset() const { return asset_.get(); }

    static std::int32_t StringToHash(std::string_view name) { return StringHash(name); }

    // Parameters by name or by name hash. A missing parameter or a call of the wrong type is
    // reported once per parameter and otherwise ignored; getters then answer zero.
    void SetInteger(std::string_view name, int value) { SetInteger(StringHash(name), value); }
    void SetInteger(std::int32_t id, int value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringHash(name), value); }
    void SetFloat(std::int32_t id, float value);
    void SetBool(std::string_view name, bool value) { SetBool(StringHash(name), value); }
    void SetBool(std::int32_t id, bool value);
    // Triggers stay set until a transition that tests them is taken, or until reset.
    void SetTrigger(std::string_view name) { SetTrigger(StringHash(name)); }
    void SetTrigger(std::int32_t id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringHash(name)); }
    void ResetTrigger(std::int32_t id);
    int GetInteger(std::string_view name) const { return GetInteger(StringHash(name)); }
    int GetInteger(std::int32_t id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringHash(name)); }
    float GetFloat(std::int32_t id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringHash(name)); }
    bool GetBool(std::int32_t id) const;

    // During a cross-fade the current state is the one fading out and the next state the one
    // fading in; outside a cross-fade the next state is empty.
    AnimatorStateInfo GetCurrentStateInfo() const;
    AnimatorStateInfo GetNextStateInfo() const;
    bool IsInTransition() const { return next_.state >= 0; }
    // How far the cross-fade has come, 0 to 1; 0 outside one.
    float transitionProgress() const;
    bool HasState(std::int32_t stateHash) const { return asset_ && asset_->FindState(stateHash) >= 0; }

    // Jumps to a state (by name, name hash or full-path hash) at a normalized time, cancelling any
    // cross-fade. Playing the current state restarts it; its events fire again.
    void Play(std::string_view state, float normalizedTime = 0);
    void Play(std::int32_t stateHash, float normalizedTime = 0);

    // Puts every animated property back to its rest value and binds the curve paths afresh on the
    // next step (after children were added or renamed).
    void Rebind();

    // Advances by this many seconds of the animator's clock (before speed and time scale), takes
    // transitions, writes the pose and fires the events passed. The animation system calls it.
    void Advance(double clockSeconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct Playback {
        int state = -1;
        double time = 0;      // seconds into the state, unwrapped
        double previous = 0;  // time before the latest step
        bool fresh = true;    // events exactly at the start time are still due
    };
    struct ParameterValue {
        int integer = 0;
        float number = 0;
        bool flag = false;
    };

    const AnimationClip& ClipOf(const Playback& p) const;
    Playback Begin(int state, float normalizedTime) const;
    void ResetPlayback();
    ParameterValue* Parameter(std::int32_t id, ParameterType type, const char* call);
    const ParameterValue* Parameter(std::int32_t id, ParameterType type, const char* call) const;
    void ReportOnce(std::int32_t id, const std::string& message) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimePassed(const AnimatorTransition& t) const;
    void TakeTransitions();
    void StartTransition(const AnimatorTransition& t);
    void Step(Playback& p, double seconds);
    void WritePose();
    void FireEvents(std::uint64_t generation);
    AnimatorStateInfo InfoOf(const Playback& p) const;

    std::shared_ptr<const AnimatorController> asset_;
    std::vector<ParameterValue> values_;
    Playback current_;
    Playback next_;
    double blendElapsed_ = 0;
    double blendDuration_ = 0;
    PoseBinding binding_;
    std::vector<const AnimationEvent*> due_;  // events passed in this step, in order
    std::uint64_t generation_ = 0;            // moves on Play and controller changes: stale events drop
    bool hasRun_ = false;                     // enabled before: enabling again starts afresh
    mutable std::vector<std::int32_t> reported_;
    std::vector<const AnimationEvent*> unanswered_;  // events reported for having no receiver
    std::size_t systemSlot_ = static_cast<std::size_t>(-1);
};

}  // namespace qv
