/*
 * Maps action type names to their factories and setting binders, and turns a graph's JSON settings
 * into the members of a live action. Registration fills one process-wide map; the graph loader
 * looks a type up there, creates an action, resets it and passes it to FsmConfigureAction. That
 * call runs the binder of each written setting, then the default binders of those left out, then
 * the action's own cross-check. Failures travel back as false plus a message, which each level
 * prefixes with its own context.
 */
#include "engine/fsm/FsmActionRegistry.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"

namespace qv {
namespace {

// A function-local static is built on first use, so registrations that run during static
// initialization in other source files find the map ready whatever their order. Map nodes do not
// move when more are added, so the pointers Find hands out stay valid. The std::less<> comparator
// lets a string_view be looked up without making a string.
std::map<std::string, FsmActionInfo, std::less<>>& Actions() {
    static std::map<std::string, FsmActionInfo, std::less<>> actions;
    return actions;
}

// Shows the offending value itself for strings and numbers and just the kind for the rest, which
// keeps a large array or object out of the message.
std::string Describe(const FieldValue& v) {
    switch (v.kind) {
        case FieldValue::Kind::String: return "\"" + v.text + "\"";
        case FieldValue::Kind::Number: return std::to_string(v.number);
        default: return FieldValue::KindName(v.kind);
    }
}

}  // namespace

const FsmSettingInfo* FsmActionInfo::FindSetting(std::string_view n) const {
    for (const FsmSettingInfo& s : settings)
        if (s.name == n) return &s;
    return nullptr;
}

void FsmActionRegistry::Add(FsmActionInfo info) {
    auto& actions = Actions();
    if (actions.contains(info.name)) {
        Log::Error("Graph action \"" + info.name + "\" is registered twice; the first one stays");
        return;
    }
    // The key needs its own copy, because info and the name inside it are moved into the same map
    // entry.
    std::string name = info.name;
    actions.emplace(std::move(name), std::move(info));
}

const FsmActionInfo* FsmActionRegistry::Find(std::string_view name) {
    auto& actions = Actions();
    auto it = actions.find(name);
    return it == actions.end() ? nullptr : &it->second;
}

// Always returns false, so a binder can fill in the message and fail in one return statement. For
// the string "abc" where a number is due it writes: expected a number, found "abc".
bool FsmSettingTypeError(const FieldValue& v, const char* expected, std::string& error) {
    error = std::string("expected ") + expected + ", found " + Describe(v);
    return false;
}

// Looser than FsmResolveVariable on purpose of the split: {"var": 3} already counts as a reference
// here, so it gets the reference error there instead of being tried as a constant.
bool FsmIsVariableReference(const FieldValue& v) {
    return v.kind == FieldValue::Kind::Object && v.Member("var") != nullptr;
}

bool FsmResolveVariable(const FieldValue& v, FsmType wanted, FsmBindContext& ctx, FsmVariable*& out,
                        std::string& error) {
    const FieldValue* name = v.Member("var");
    // The size test rejects extra keys beside "var", which would otherwise be ignored without a
    // word.
    if (!name || name->kind != FieldValue::Kind::String || v.members.size() != 1)
        return FsmSettingTypeError(v, "a variable reference {\"var\": name}", error);
    FsmVariable* variable = ctx.variables.Find(name->text);
    if (!variable) {
        error = "no variable \"" + name->text + "\" (wanted " + FsmTypeName(wanted) + ")";
        return false;
    }
    // Arrays are refused because a bound setting reads the variable's single value, while array
    // elements live in items. Integer and enum variables pass for each other since both store an
    // int, so the unchecked std::get_if in FsmValue::Value finds its alternative.
    if (variable->isArray || !FsmTypeAccepts(wanted, variable->type)) {
        error = "variable \"" + name->text + "\" has type " + variable->TypeLabel() + ", not " + FsmTypeName(wanted);
        return false;
    }
    // The pointer leads into ctx.variables, so that collection must outlive the action and must
    // not be reallocated. On failure out keeps its old value.
    out = variable;
    return true;
}

bool FsmSettingTraits<bool>::Bind(bool& out, const FieldValue& v, FsmBindContext&, std::string& error) {
    if (v.kind != FieldValue::Kind::Bool) return FsmSettingTypeError(v, "true or false", error);
    out = v.boolean;
    return true;
}

bool FsmSettingTraits<std::string>::Bind(std::string& out, const FieldValue& v, FsmBindContext&, std::string& error) {
    if (v.kind != FieldValue::Kind::String) return FsmSettingTypeError(v, "a string", error);
    out = v.text;
    return true;
}

// Exactly three numbers are accepted; [1, 2] fails, and so does [1, 2, "3"].
bool FsmSettingTraits<Vec3>::Bind(Vec3& out, const FieldValue& v, FsmBindContext&, std::string& error) {
    if (v.kind != FieldValue::Kind::Array || v.items.size() != 3 ||
        !std::all_of(v.items.begin(), v.items.end(),
                     [](const FieldValue& i) { return i.kind == FieldValue::Kind::Number; }))
        return FsmSettingTypeError(v, "[x, y, z]", error);
    out = Vec3(v.items[0].number, v.items[1].number, v.items[2].number);
    return true;
}

bool FsmSettingTraits<FsmEvent>::Bind(FsmEvent& out, const FieldValue& v, FsmBindContext& ctx, std::string& error) {
    if (v.kind == FieldValue::Kind::Null || (v.kind == FieldValue::Kind::String && v.text.empty())) {
        out = FsmEvent();
        return true;
    }
    if (v.kind != FieldValue::Kind::String) return FsmSettingTypeError(v, "an event name", error);
    auto it = std::find(ctx.events.begin(), ctx.events.end(), v.text);
    if (it == ctx.events.end()) {
        error = "event \"" + v.text + "\" is not declared in the graph's events";
        return false;
    }
    // The index is the position in the graph's event list: with events FINISHED and HIT, the name
    // "HIT" binds to 1.
    out.Bind(v.text, static_cast<int>(it - ctx.events.begin()));
    return true;
}

void FsmSettingTraits<FsmEvent>::BindDefault(FsmEvent& out, FsmBindContext& ctx) {
    // A default written by the action's reset names an event; it counts only if the graph has it.
    if (out.IsNone()) return;
    auto it = std::find(ctx.events.begin(), ctx.events.end(), out.name());
    // Unlike Bind, an undeclared name is no error here: the event becomes none with index -1.
    out.Bind(it == ctx.events.end() ? std::string() : out.name(),
             it == ctx.events.end() ? -1 : static_cast<int>(it - ctx.events.begin()));
}

bool FsmSettingTraits<FsmOwner>::Bind(FsmOwner& out, const FieldValue& v, FsmBindContext& ctx, std::string& error) {
    if (v.kind == FieldValue::Kind::Null || (v.kind == FieldValue::Kind::String && v.text == "self")) {
        out.BindSelf(ctx.self);
        return true;
    }
    if (!FsmIsVariableReference(v))
        return FsmSettingTypeError(v, "\"self\" or an object variable reference {\"var\": name}", error);
    FsmVariable* variable = nullptr;
    if (!FsmResolveVariable(v, FsmType::Object, ctx, variable, error)) return false;
    // The variable is bound, not the object it holds now, so the owner follows later changes of
    // the variable.
    out.BindVariable(ctx.self, variable);
    return true;
}

// Stops at the first problem and may then leave the action partly configured. The caller must have
// run OnReset before, since left-out settings keep what it wrote.
bool FsmConfigureAction(const FsmActionInfo& info, FsmAction& action, const FieldValue& settings, FsmBindContext& ctx,
                        std::string& error) {
    for (const auto& [key, value] : settings.members) {
        if (key == "type") continue;
        const FsmSettingInfo* setting = info.FindSetting(key);
        if (!setting) {
            error = "unknown setting \"" + key + "\"";
            return false;
        }
        if (!setting->bind(action, value, ctx, error)) {
            error = "setting \"" + key + "\": " + error;
            return false;
        }
    }
    // Default binders run just for absent settings; running them for all would, for example, turn
    // an owner bound to a variable back to self.
    for (const FsmSettingInfo& setting : info.settings)
        if (!settings.Member(setting.name)) setting.bindDefault(action, ctx);
    // Comes last so that the check sees written and default values together. An empty message
    // means success.
    error = action.CheckSettings();
    return error.empty();
}

}  // namespace qv
