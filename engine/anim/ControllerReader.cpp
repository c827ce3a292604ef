/*
 * Turns controller JSON into an AnimatorController, or into a list of errors. ParseController
 * parses the text to a tree, and ControllerBuilder walks it and resolves names to indices, so the
 * order of its steps matters: parameters come first for the conditions that name them, and all
 * states are declared before any transition looks up its target. Clips are loaded by path or read
 * inline through ReadClip into one shared list that states index. Problems collect in the
 * AssetReader, and a single one is enough to discard the whole controller.
 */
#include <algorithm>
#include <utility>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/ClipReader.h"
#include "engine/assets/Template.h"
#include "engine/core/StringHash.h"

namespace qv {
namespace {

using Kind = FieldValue::Kind;

// The error message in ReadParameters spells these names out, so a new type has to be added there
// as well.
constexpr std::pair<std::string_view, ParameterType> kParameterTypes[] = {
    {"int", ParameterType::Int},
    {"float", ParameterType::Float},
    {"bool", ParameterType::Bool},
    {"trigger", ParameterType::Trigger},
};
// ReadCondition lists these names in its messages too, so they have to change together with the
// table.
constexpr std::pair<std::string_view, ConditionOp> kOps[] = {
    {"equals", ConditionOp::Equals}, {"notEquals", ConditionOp::NotEquals}, {"greater", ConditionOp::Greater},
    {"less", ConditionOp::Less},     {"true", ConditionOp::True},           {"false", ConditionOp::False},
};

template <class T, std::size_t N>
std::optional<T> Lookup(const std::pair<std::string_view, T> (&table)[N], std::string_view name) {
    for (const auto& [key, value] : table)
        if (key == name) return value;
    return std::nullopt;
}

// Any op other than True and False counts as a number comparison, so an op added to the enum is
// accepted for int and float parameters unless it is excluded here.
bool IsComparison(ConditionOp op) { return op != ConditionOp::True && op != ConditionOp::False; }

class ControllerBuilder {
public:
    ControllerBuilder(AssetReader& reader, AnimatorController& controller) : r_(reader), c_(controller) {}

    // Expects a controller without states, because FillState uses an item's position in the JSON
    // array as its index in c_.states.
    void Read(const FieldValue& root) {
        if (!r_.ExpectObject(root, "")) return;
        r_.CheckKeys(root, {"parameters", "states", "anyState", "defaultState"}, "");
        ReadParameters(root);
        const FieldValue* states = r_.Array(root, "states", "");
        if (!root.Member("states") || (states && states->items.empty()))
            r_.Fail("/states", "a controller needs at least one state");
        // Without states no transition target or default state could be resolved, so the rest is
        // not read.
        if (!states || states->items.empty()) return;
        // Names first, so transitions may point at later states.
        for (std::size_t i = 0; i < states->items.size(); ++i) DeclareState(states->items[i], At("/states", i));
        // All states exist by now and none is added later, so the reference FillState takes into
        // c_.states stays valid.
        for (std::size_t i = 0; i < states->items.size(); ++i) FillState(states->items[i], At("/states", i), i);
        if (const FieldValue* any = r_.Array(root, "anyState", ""))
            for (std::size_t i = 0; i < any->items.size(); ++i)
                ReadTransition(any->items[i], At("/anyState", i), true, c_.anyStateTransitions);
        // Without a "defaultState" the controller keeps its initial value.
        if (auto name = r_.String(root, "defaultState", "")) {
            c_.defaultState = c_.FindState(*name);
            if (c_.defaultState < 0) {
                r_.Fail("/defaultState", "no state \"" + *name + "\"");
                // Replaces the negative result of the failed lookup with a valid index; there is
                // at least one state at this point.
                c_.defaultState = 0;
            }
        }
    }

private:
    static std::string At(const std::string& path, std::size_t index) { return AssetReader::At(path, index); }
    static std::string At(const std::string& path, std::string_view key) { return AssetReader::At(path, key); }

    // A parameter without a usable name or type is not stored, so a condition that names it is
    // reported as well. A duplicate is reported but still stored.
    void ReadParameters(const FieldValue& root) {
        const FieldValue* list = r_.Array(root, "parameters", "");
        if (!list) return;
        for (std::size_t i = 0; i < list->items.size(); ++i) {
            const FieldValue& item = list->items[i];
            const std::string path = At("/parameters", i);
            if (!r_.ExpectObject(item, path)) continue;
            r_.CheckKeys(item, {"name", "type", "default"}, path);
            AnimatorParameter p;
            p.name = r_.String(item, "name", path).value_or("");
            if (p.name.empty()) {
                r_.Fail(path, "a parameter needs a \"name\"");
                continue;
            }
            p.hash = StringHash(p.name);
            // Parameters are looked up by hash, here and in ReadCondition, so two different names
            // with the same hash would also count as declared twice.
            if (c_.FindParameter(p.hash) >= 0) r_.Fail(At(path, "name"), "parameter \"" + p.name + "\" declared twice");
            const auto typeName = r_.Require(item, "type", path) ? r_.String(item, "type", path) : std::nullopt;
            const auto type = typeName ? Lookup(kParameterTypes, *typeName) : std::nullopt;
            if (typeName && !type)
                r_.Fail(At(path, "type"), "unknown parameter type \"" + *typeName + "\" (int, float, bool, trigger)");
            if (!type) continue;
            p.type = *type;
            // Needs p.type, which decides how the default is read, so it has to follow the
            // assignment above.
            ReadDefault(item, path, p);
            c_.parameters.push_back(std::move(p));
        }
    }

    void ReadDefault(const FieldValue& item, const std::string& path, AnimatorParameter& p) {
        if (!item.Member("default")) return;
        switch (p.type) {
            case ParameterType::Int:
                // Int and float defaults share defaultNumber, so a whole number such as 7 is
                // stored as 7.0. Going through Integer is what sets the int case apart from the
                // float case.
                if (auto v = r_.Integer(item, "default", path)) p.defaultNumber = static_cast<float>(*v);
                break;
            case ParameterType::Float:
                if (auto v = r_.Number(item, "default", path)) p.defaultNumber = static_cast<float>(*v);
                break;
            case ParameterType::Bool:
                if (auto v = r_.Bool(item, "default", path)) p.defaultFlag = *v;
                break;
            // The mere presence of the key is an error for a trigger, even when its value is
            // false.
            case ParameterType::Trigger: r_.Fail(At(path, "default"), "triggers start unset and take no default");
        }
    }

    // Adds exactly one state per item, even for a malformed one, to keep indices in step with the
    // JSON. If item 1 of three were skipped, item 2 would be stored at index 1 and FillState would
    // reach past the end for it.
    void DeclareState(const FieldValue& item, const std::string& path) {
        AnimatorState state;
        if (r_.ExpectObject(item, path)) {
            state.name = r_.String(item, "name", path).value_or("");
            if (state.name.empty()) r_.Fail(path, "a state needs a \"name\"");
            else if (c_.FindState(state.name) >= 0)
                r_.Fail(At(path, "name"), "state \"" + state.name + "\" declared twice");
        }
        state.nameHash = StringHash(state.name);
        // The full path is the layer name, a dot and the state name, hashed as one string.
        state.fullPathHash = StringHash(std::string(AnimatorController::kLayerName) + "." + state.name);
        c_.states.push_back(std::move(state));
    }

    void FillState(const FieldValue& item, const std::string& path, std::size_t index) {
        // DeclareState has already checked this item with ExpectObject, so it is skipped quietly
        // here instead of being reported twice.
        if (item.kind != Kind::Object) return;
        AnimatorState& state = c_.states[index];
        r_.CheckKeys(item, {"name", "clip", "speed", "transitions"}, path);
        if (auto speed = r_.Number(item, "speed", path)) {
            // Zero is accepted. A negative speed leaves the state's initial speed in place.
            if (*speed >= 0) state.speed = static_cast<float>(*speed);
            else r_.Fail(At(path, "speed"), "a state's speed cannot be negative");
        }
        if (const FieldValue* clip = r_.Require(item, "clip", path))
            state.clip = ReadStateClip(*clip, At(path, "clip"));
        if (const FieldValue* list = r_.Array(item, "transitions", path))
            for (std::size_t k = 0; k < list->items.size(); ++k)
                ReadTransition(list->items[k], At(At(path, "transitions"), k), false, state.transitions);
    }

    // Returns an index into c_.clips. The 0 returned on failure is only a filler and may not refer
    // to any clip; it never gets out, because the recorded error makes ParseController drop the
    // controller.
    int ReadStateClip(const FieldValue& value, const std::string& path) {
        std::shared_ptr<const AnimationClip> clip;
        if (value.kind == Kind::String) {
            ClipLoadResult loaded = AnimationClips::TryLoad(value.text);
            if (!loaded.asset) {
                // This error gives the place in the controller that asked for the clip; the errors
                // absorbed next tell what went wrong in loading it.
                r_.Fail(path, "clip \"" + value.text + "\" could not be loaded");
                r_.Absorb(std::move(loaded.errors));
                return 0;
            }
            clip = std::move(loaded.asset);
        } else if (value.kind == Kind::Object) {
            // Passing the state's path makes errors inside an inline clip point to their place in
            // the controller.
            clip = ReadClip(value, r_, path);
        } else {
            r_.Fail(path, "a state's clip is a resource path or a clip object");
            return 0;
        }
        // Compares pointers, not contents. States whose loads yield the same object share one
        // slot, so clips A, B, A get indices 0, 1, 0, while each inline clip is a new object with
        // a slot of its own, even if two are written alike.
        auto it = std::find(c_.clips.begin(), c_.clips.end(), clip);
        if (it != c_.clips.end()) return static_cast<int>(it - c_.clips.begin());
        c_.clips.push_back(std::move(clip));
        return static_cast<int>(c_.clips.size() - 1);
    }

    // Handles both a state's own transitions and the any-state list, told apart by fromAnyState
    // and out. The flag ok covers the target and the conditions. Bad numbers do not clear it, but
    // they are recorded as errors all the same.
    void ReadTransition(const FieldValue& item, const std::string& path, bool fromAnyState,
                        std::vector<AnimatorTransition>& out) {
        if (!r_.ExpectObject(item, path)) return;
        // Only an any-state transition can lead back to the state that is already playing through
        // "toSelf", so the key is listed for that form alone.
        if (fromAnyState) r_.CheckKeys(item, {"to", "conditions", "exitTime", "duration", "offset", "toSelf"}, path);
        else r_.CheckKeys(item, {"to", "conditions", "exitTime", "duration", "offset"}, path);
        AnimatorTransition t;
        bool ok = true;
        if (r_.Require(item, "to", path)) {
            auto to = r_.String(item, "to", path);
            // A target that is not a string becomes -1 without a lookup, and the message below is
            // then skipped because there is no name to quote.
            t.target = to ? c_.FindState(*to) : -1;
            if (to && t.target < 0) r_.Fail(At(path, "to"), "no state \"" + *to + "\"");
            ok = t.target >= 0;
        } else {
            ok = false;
        }
        if (auto exit = r_.Number(item, "exitTime", path)) {
            if (*exit >= 0) t.exitTime = static_cast<float>(*exit);
            else r_.Fail(At(path, "exitTime"), "an exit time cannot be negative");
        }
        if (auto duration = r_.Number(item, "duration", path)) {
            if (*duration >= 0) t.duration = static_cast<float>(*duration);
            else r_.Fail(At(path, "duration"), "a blend duration cannot be negative");
        }
        if (auto offset = r_.Number(item, "offset", path)) {
            // Both ends are allowed, so 0 and 1 pass and 1.2 fails. Exit time and duration have no
            // upper limit here.
            if (*offset >= 0 && *offset <= 1) t.offset = static_cast<float>(*offset);
            else r_.Fail(At(path, "offset"), "an offset is a normalized time from 0 to 1");
        }
        t.toSelf = r_.Bool(item, "toSelf", path).value_or(false);
        if (const FieldValue* list = r_.Array(item, "conditions", path))
            for (std::size_t k = 0; k < list->items.size(); ++k)
                ok = ReadCondition(list->items[k], At(At(path, "conditions"), k), t) && ok;
        // Testing ok avoids a misleading second error: if the only condition was malformed, the
        // list is empty as well, but the cause has already been reported.
        if (t.conditions.empty() && !t.exitTime && ok) {
            r_.Fail(path, "a transition needs conditions or an exit time");
            ok = false;
        }
        if (ok) out.push_back(std::move(t));
    }

    // The parameter is resolved first, because its type decides which ops are allowed and whether
    // a "value" is required or forbidden. The condition joins the transition only after every
    // check has passed.
    bool ReadCondition(const FieldValue& item, const std::string& path, AnimatorTransition& t) {
        if (!r_.ExpectObject(item, path)) return false;
        r_.CheckKeys(item, {"param", "op", "value"}, path);
        if (!r_.Require(item, "param", path)) return false;
        auto name = r_.String(item, "param", path);
        if (!name) return false;
        TransitionCondition cond;
        cond.parameter = c_.FindParameter(StringHash(*name));
        if (cond.parameter < 0) {
            r_.Fail(At(path, "param"), "no parameter \"" + *name + "\"");
            return false;
        }
        // The reference stays valid because parameters are all read before any transition and none
        // is added afterwards.
        const AnimatorParameter& p = c_.parameters[static_cast<std::size_t>(cond.parameter)];
        auto opName = r_.String(item, "op", path);
        // Only a trigger may leave out "op", since being set is the only thing it can be tested
        // for.
        if (!opName && p.type != ParameterType::Trigger) {
            r_.Fail(path, "\"op\" is missing");
            return false;
        }
        // A missing op becomes True here, so op is empty only for a written name that is not in
        // the table, and opName can be dereferenced below.
        auto op = opName ? Lookup(kOps, *opName) : ConditionOp::True;
        if (!op) {
            r_.Fail(At(path, "op"), "unknown op \"" + *opName + "\" (equals, notEquals, greater, less, true, false)");
            return false;
        }
        cond.op = *op;
        const bool numeric = p.type == ParameterType::Int || p.type == ParameterType::Float;
        // Numbers take the four comparisons, bools take true and false, and triggers take only
        // true. For example, "greater" on a bool and "false" on a trigger are both refused.
        const bool fits =
            numeric ? IsComparison(cond.op)
                    : cond.op == ConditionOp::True || (cond.op == ConditionOp::False && p.type == ParameterType::Bool);
        if (!fits) {
            // Quoting opName relies on it being set: it is absent only for a trigger, whose op is
            // then True and fits.
            r_.Fail(At(path, "op"), "\"" + *opName + "\" does not apply to " +
                                        (numeric ? "a number parameter (equals, notEquals, greater, less)"
                                         : p.type == ParameterType::Bool ? "a bool parameter (true, false)"
                                                                         : "a trigger (true)"));
            return false;
        }
        if (numeric) {
            if (!r_.Require(item, "value", path)) return false;
            std::optional<double> value = r_.Number(item, "value", path);
            // Reading the value again through Integer holds an int parameter to whole numbers. It
            // happens only after Number succeeded, so a value that is no number is not read twice.
            if (p.type == ParameterType::Int && value && !r_.Integer(item, "value", path)) return false;
            if (!value) return false;
            cond.threshold = static_cast<float>(*value);
        } else if (item.Member("value")) {
            // A value on a bool or trigger condition is refused rather than ignored.
            r_.Fail(At(path, "value"), "only number conditions compare with a value");
            return false;
        }
        t.conditions.push_back(cond);
        return true;
    }

    AssetReader& r_;
    AnimatorController& c_;
};

}  // namespace

// The result holds either a controller and no errors, or a null controller and the errors. A
// syntax error ends the work at once with that one error, while problems in the content are
// gathered over the whole document.
ControllerLoadResult ParseController(std::string_view json, const std::string& source) {
    FieldValue root;
    if (ParseResult r = ParseFieldValue(json, source, root); !r) return {nullptr, {r.error}};
    AssetReader reader(source);
    auto controller = std::make_shared<AnimatorController>();
    controller->source = source;
    ControllerBuilder(reader, *controller).Read(root);
    // Discarding the controller on any error is what allows the builder to leave filler behind,
    // such as unnamed states or clip index 0.
    if (!reader.ok()) return {nullptr, reader.TakeErrors()};
    return {std::move(controller), {}};
}

}  // namespace qv
