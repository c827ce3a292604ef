/*
 * Runs a small state machine over animation clips and turns its result into a pose and method
 * calls on the object. Loading a controller fills the parameter values and begins the default
 * state; the setters then change those values, and the transition code reads them by the same
 * index. Advance is the per-step path: bind if needed, choose a transition, move the playing
 * states and collect passed events, write the pose, then fire the events. A generation counter,
 * moved by Play and by resets, tells the firing loop that the events it still holds belong to
 * playback that has been replaced.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace qv {

QV_COMPONENT(Animator) {
    t.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("timeScale", &Animator::timeScale)
        .Field("unscaledTime", &Animator::unscaledTime);
}

namespace {
const char* TypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Int: return "int";
        case ParameterType::Float: return "float";
        case ParameterType::Bool: return "bool";
        case ParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

// ---- controller ----

bool Animator::SetController(std::string_view path) {
    // The path is stored even when loading fails, so `controller` names the last one asked for.
    std::string owned(path);  // the view may point into `controller` itself
    const bool ok = SetController(AnimatorControllers::Load(owned));
    controller = std::move(owned);
    return ok;
}

bool Animator::SetControllerText(std::string_view json, const std::string& sourceName) {
    ControllerLoadResult result = ParseController(json, sourceName);
    for (const std::string& error : result.errors) Log::Error(error);
    return SetController(std::move(result.asset));
}

// The binding was made from the old asset, so it is released before that asset is replaced;
// Advance binds again on its next step. A null asset is accepted and leaves the animator idle.
bool Animator::SetController(std::shared_ptr<const AnimatorController> asset) {
    binding_.Release();
    asset_ = std::move(asset);
    ResetPlayback();
    return asset_ != nullptr;
}

// Moves the generation first, so a reset made by an event receiver also drops the events still
// waiting in that step.
void Animator::ResetPlayback() {
    ++generation_;
    next_ = Playback{};
    blendElapsed_ = blendDuration_ = 0;
    values_.clear();
    if (!asset_) {
        current_ = Playback{};
        return;
    }
    // values_ is filled in the order of the asset's parameters, because conditions and lookups use
    // one index for both. An int default is truncated from the float: 2.7 becomes 2.
    for (const AnimatorParameter& p : asset_->parameters) {
        ParameterValue v;
        v.integer = static_cast<int>(p.defaultNumber);
        v.number = p.defaultNumber;
        v.flag = p.defaultFlag;
        values_.push_back(v);
    }
    current_ = Begin(asset_->defaultState, 0);
}

void Animator::Rebind() { binding_.Release(); }

// A controller set from code before Awake wins over the one named in the field.
void Animator::Awake() {
    if (!controller.empty() && !asset_) SetController(controller);
}

void Animator::OnEnable() {
    // The first enable keeps parameters and states set beforehand; later ones start again from the
    // defaults.
    if (hasRun_) ResetPlayback();
    hasRun_ = true;
    Engine::Get().GetSystem<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() { Engine::Get().GetSystem<AnimationSystem>().Remove(*this); }

// ---- parameters ----

void Animator::ReportOnce(std::int32_t id, const std::string& message) const {
    if (std::find(reported_.begin(), reported_.end(), id) != reported_.end()) return;
    reported_.push_back(id);
    Log::Warning("Animator on \"" + gameObject().name() + "\": " + message);
}

// The pointer leads into values_ and is good only until the next reset refills that vector.
// Without a controller the answer is null and nothing is logged.
const Animator::ParameterValue* Animator::Parameter(std::int32_t id, ParameterType type, const char* call) const {
    if (!asset_) return nullptr;
    const int index = asset_->FindParameter(id);
    if (index < 0) {
        ReportOnce(id, std::string(call) + ": no parameter with hash " + std::to_string(id) + " in " + asset_->source);
        return nullptr;
    }
    const AnimatorParameter& p = asset_->parameters[static_cast<std::size_t>(index)];
    if (p.type != type) {
        ReportOnce(id, std::string(call) + ": parameter \"" + p.name + "\" is of type " + TypeName(p.type));
        return nullptr;
    }
    return &values_[static_cast<std::size_t>(index)];
}

Animator::ParameterValue* Animator::Parameter(std::int32_t id, ParameterType type, const char* call) {
    return const_cast<ParameterValue*>(std::as_const(*this).Parameter(id, type, call));
}

void Animator::SetInteger(std::int32_t id, int value) {
    if (ParameterValue* v = Parameter(id, ParameterType::Int, "SetInteger")) v->integer = value;
}
void Animator::SetFloat(std::int32_t id, float value) {
    if (ParameterValue* v = Parameter(id, ParameterType::Float, "SetFloat")) v->number = value;
}
void Animator::SetBool(std::int32_t id, bool value) {
    if (ParameterValue* v = Parameter(id, ParameterType::Bool, "SetBool")) v->flag = value;
}
void Animator::SetTrigger(std::int32_t id) {
    if (ParameterValue* v = Parameter(id, ParameterType::Trigger, "SetTrigger")) v->flag = true;
}
void Animator::ResetTrigger(std::int32_t id) {
    if (ParameterValue* v = Parameter(id, ParameterType::Trigger, "ResetTrigger")) v->flag = false;
}
int Animator::GetInteger(std::int32_t id) const {
    const ParameterValue* v = Parameter(id, ParameterType::Int, "GetInteger");
    return v ? v->integer : 0;
}
float Animator::GetFloat(std::int32_t id) const {
    const ParameterValue* v = Parameter(id, ParameterType::Float, "GetFloat");
    return v ? v->number : 0.0f;
}
bool Animator::GetBool(std::int32_t id) const {
    const ParameterValue* v = Parameter(id, ParameterType::Bool, "GetBool");
    return v && v->flag;
}

// ---- states ----

const AnimationClip& Animator::ClipOf(const Playback& p) const {
    const AnimatorState& state = asset_->states[static_cast<std::size_t>(p.state)];
    return *asset_->clips[static_cast<std::size_t>(state.clip)];
}

Animator::Playback Animator::Begin(int state, float normalizedTime) const {
    Playback p;
    p.state = state;
    // Time stays unwrapped: 1.25 on a 2 s clip starts at 2.5 s, in the second loop. Setting
    // `previous` to the same value means no exit time counts as crossed before the first step.
    p.time = p.previous = static_cast<double>(std::max(normalizedTime, 0.0f)) * ClipOf(p).length;
    return p;
}

AnimatorStateInfo Animator::InfoOf(const Playback& p) const {
    AnimatorStateInfo info;
    // A default info stands for "no state", which is what the next state reports outside a
    // cross-fade.
    if (!asset_ || p.state < 0) return info;
    const AnimatorState& state = asset_->states[static_cast<std::size_t>(p.state)];
    const AnimationClip& clip = ClipOf(p);
    info.nameHash = state.nameHash;
    info.fullPathHash = state.fullPathHash;
    // Not wrapped: 3 s into a 2 s clip gives 1.5.
    info.normalizedTime = static_cast<float>(p.time / clip.length);
    info.length = clip.length;
    info.speed = state.speed;
    info.loop = clip.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const { return InfoOf(current_); }
AnimatorStateInfo Animator::GetNextStateInfo() const { return InfoOf(next_); }

float Animator::transitionProgress() const {
    if (!IsInTransition() || blendDuration_ <= 0) return 0;
    return static_cast<float>(std::min(blendElapsed_ / blendDuration_, 1.0));
}

void Animator::Play(std::string_view state, float normalizedTime) {
    // Checked here so that the warning can show the name; the hash overload could print just the
    // number. With no controller the call falls through and returns there quietly.
    if (asset_ && asset_->FindState(state) < 0) {
        ReportOnce(StringHash(state), "Play: no state \"" + std::string(state) + "\" in " + asset_->source);
        return;
    }
    Play(StringHash(state), normalizedTime);
}

void Animator::Play(std::int32_t stateHash, float normalizedTime) {
    if (!asset_) return;
    const int state = asset_->FindState(stateHash);
    if (state < 0) {
        ReportOnce(stateHash, "Play: no state with hash " + std::to_string(stateHash) + " in " + asset_->source);
        return;
    }
    // Called from an event receiver, this ends the running step's remaining events. That step's
    // pose is already written, so the new state shows from the next Advance.
    ++generation_;
    next_ = Playback{};
    current_ = Begin(state, normalizedTime);
}

// ---- transitions ----

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const TransitionCondition& c : t.conditions) {
        const ParameterType type = asset_->parameters[static_cast<std::size_t>(c.parameter)].type;
        const ParameterValue& v = values_[static_cast<std::size_t>(c.parameter)];
        const float value = type == ParameterType::Int ? static_cast<float>(v.integer) : v.number;
        bool holds = false;
        switch (c.op) {
            case ConditionOp::Equals: holds = value == c.threshold; break;
            case ConditionOp::NotEquals: holds = value != c.threshold; break;
            case ConditionOp::Greater: holds = value > c.threshold; break;
            case ConditionOp::Less: holds = value < c.threshold; break;
            case ConditionOp::True: holds = v.flag; break;
            case ConditionOp::False: holds = !v.flag; break;
        }
        if (!holds) return false;
    }
    return true;
}

// Looks at the interval covered by the previous step, since transitions are chosen before the
// current one moves the state.
bool Animator::ExitTimePassed(const AnimatorTransition& t) const {
    if (!t.exitTime) return true;
    const AnimationClip& clip = ClipOf(current_);
    const double before = current_.previous / clip.length;
    const double now = current_.time / clip.length;
    // A looping state offers an exit time below 1 once per loop, when its playback passes it.
    if (clip.loop && *t.exitTime < 1) return std::floor(now - *t.exitTime) > std::floor(before - *t.exitTime);
    return now >= *t.exitTime;
}

// The first match in list order wins, so order is priority. An any-state transition into the
// current state is skipped unless it allows that, or it could restart the state on each step while
// its conditions hold.
void Animator::TakeTransitions() {
    for (const AnimatorTransition& t : asset_->anyStateTransitions)
        if ((t.toSelf || t.target != current_.state) && ConditionsHold(t) && ExitTimePassed(t))
            return StartTransition(t);
    const AnimatorState& state = asset_->states[static_cast<std::size_t>(current_.state)];
    for (const AnimatorTransition& t : state.transitions)
        if (ConditionsHold(t) && ExitTimePassed(t)) return StartTransition(t);
}

void Animator::StartTransition(const AnimatorTransition& t) {
    // Clears just the triggers this transition tested; others stay set for a later one.
    for (const TransitionCondition& c : t.conditions)
        if (asset_->parameters[static_cast<std::size_t>(c.parameter)].type == ParameterType::Trigger)
            values_[static_cast<std::size_t>(c.parameter)].flag = false;
    Playback target = Begin(t.target, t.offset);
    // Without a duration the switch is a cut: next_ stays empty, so no cross-fade begins.
    if (t.duration <= 0) {
        current_ = target;
        return;
    }
    next_ = target;
    blendElapsed_ = 0;
    blendDuration_ = t.duration;
}

// ---- stepping ----

void Animator::Step(Playback& p, double seconds) {
    const double stateSeconds = seconds * asset_->states[static_cast<std::size_t>(p.state)].speed;
    p.previous = p.time;
    p.time += stateSeconds;
    ClipOf(p).ForEachEventPassed(p.previous, p.time, p.fresh, [this](const AnimationEvent& e) { due_.push_back(&e); });
    p.fresh = false;
}

void Animator::Advance(double clockSeconds) {
    if (!asset_) return;
    if (!binding_.bound()) binding_.Bind(transform(), *asset_);
    // A negative product is held at zero. A step of zero seconds still takes transitions and
    // writes the pose.
    const double seconds = std::max(0.0, clockSeconds * speed * timeScale);
    const std::uint64_t generation = generation_;
    due_.clear();
    // Skipped during a cross-fade, so a trigger set meanwhile waits until the fade is over.
    // Choosing before stepping lets a newly entered state move in this same step.
    if (!IsInTransition()) TakeTransitions();
    Step(current_, seconds);
    if (IsInTransition()) {
        Step(next_, seconds);
        blendElapsed_ += seconds;
        // The incoming state takes over with its time and `previous` intact, before the pose is
        // written, so the last frame of the fade shows it alone.
        if (blendElapsed_ >= blendDuration_) {
            current_ = next_;
            next_ = Playback{};
        }
    }
    WritePose();
    FireEvents(generation);
}

void Animator::WritePose() {
    const auto clipIndex = [this](const Playback& p) { return asset_->states[static_cast<std::size_t>(p.state)].clip; };
    const float time = ClipOf(current_).ClipTime(current_.time);
    if (!IsInTransition()) return binding_.Apply(clipIndex(current_), time);
    binding_.Apply(clipIndex(current_), time, clipIndex(next_), ClipOf(next_).ClipTime(next_.time),
                   transitionProgress());
}

void Animator::FireEvents(std::uint64_t generation) {
    // due_ points into the clips this asset holds, so the copy keeps them alive while receivers
    // run.
    const std::shared_ptr<const AnimatorController> keep = asset_;  // a receiver may swap the controller
    for (const AnimationEvent* e : due_) {
        // A receiver that restarts the state, swaps the controller or switches us off ends this step's events.
        if (generation_ != generation || !isActiveAndEnabled()) break;
        if (TypeRegistry::Invoke(gameObject(), e->method, e->arg) > 0) continue;
        // Warns once per event of a clip, told apart by address, so a looping clip does not fill
        // the log.
        if (std::find(unanswered_.begin(), unanswered_.end(), e) != unanswered_.end()) continue;
        unanswered_.push_back(e);
        Log::Warning("Animator on \"" + gameObject().name() + "\": no component takes event \"" + e->method + "\" at " +
                     std::to_string(e->time) + " s");
    }
    due_.clear();
}

}  // namespace qv
