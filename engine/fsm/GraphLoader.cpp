/*
 * Turns graph JSON into a checked GraphAsset whose transitions hold event and state indices
 * instead of names, and caches the results by path. Graphs::TryLoad finds and reads the file,
 * ParseGraph parses the text, and GraphParser then reads variables, events and states in that
 * order, since later parts refer to earlier ones. Problems are gathered in one list while parsing
 * goes on, and a single entry there is enough to withhold the graph. Action settings are tried out
 * against a copy of the variables but stored as JSON.
 */
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/fsm/FsmActionRegistry.h"
#include "engine/fsm/GraphAsset.h"

namespace qv {

// Returns the position used as the event's index in transitions and bound events, or -1 when the
// name is not declared.
int GraphAsset::FindEvent(std::string_view eventName) const {
    auto it = std::find(events.begin(), events.end(), eventName);
    return it == events.end() ? -1 : static_cast<int>(it - events.begin());
}

int GraphAsset::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

namespace {

using Kind = FieldValue::Kind;

// The spellings accepted in graph JSON, without the array suffix, which ReadVariables strips
// before it searches here.
const std::pair<const char*, FsmType> kTypeNames[] = {
    {"float", FsmType::Float},     {"int", FsmType::Int},       {"bool", FsmType::Bool}, {"string", FsmType::String},
    {"vector3", FsmType::Vector3}, {"object", FsmType::Object}, {"enum", FsmType::Enum},
};

// Collects every problem of one graph so that a designer sees them all at once.
class GraphParser {
public:
    explicit GraphParser(std::string source) : source_(std::move(source)) {}

    // Variables and events must be read before states, because action settings are bound against
    // both. A root that is not an object ends the parse at once, as nothing below it could be
    // read.
    GraphLoadResult Parse(const FieldValue& root) {
        auto graph = std::make_shared<GraphAsset>();
        graph->source = source_;
        if (root.kind != Kind::Object) {
            Fail("", "a graph is a JSON object");
            return Finish(graph);
        }
        CheckKeys(root, {"name", "variables", "events", "states", "start", "globalTransitions"}, "");
        graph->name = ReadString(root, "name", "").value_or("");
        if (graph->name.empty()) Fail("", "\"name\" is missing");
        ReadVariables(root, *graph);
        ReadEvents(root, *graph);
        ReadStates(root, *graph);
        return Finish(graph);
    }

private:
    // Only records the problem; the caller decides whether to skip the entry or go on. The parts
    // join as source, place and problem, for example: Slime.json: state "Idle": unknown key
    // "action". An empty place is left out together with its colon.
    void Fail(const std::string& where, const std::string& what) {
        errors_.push_back(source_ + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    // A result carries either a graph or errors, not both, so code that gets a graph need not look
    // at the list. The errors are moved out, so one parser object serves one Parse call.
    GraphLoadResult Finish(std::shared_ptr<GraphAsset> graph) {
        GraphLoadResult result;
        result.errors = std::move(errors_);
        if (result.errors.empty()) result.graph = std::move(graph);
        return result;
    }

    // Catches misspelled keys, which would otherwise look like an omitted optional part. Missing
    // keys and wrong kinds are left to the code that reads the values.
    void CheckKeys(const FieldValue& obj, std::initializer_list<std::string_view> known, const std::string& where) {
        for (const auto& [key, value] : obj.members)
            if (std::find(known.begin(), known.end(), key) == known.end()) Fail(where, "unknown key \"" + key + "\"");
    }

    // An absent key and a value of the wrong kind both give nullopt, but only the wrong kind is
    // reported. Whether absence matters is up to the caller: a name is required, "start" is not.
    std::optional<std::string> ReadString(const FieldValue& obj, std::string_view key, const std::string& where) {
        const FieldValue* v = obj.Member(key);
        if (!v) return std::nullopt;
        if (v->kind != Kind::String) {
            std::string message(key);
            Fail(where, "\"" + message + "\" must be a string");
            return std::nullopt;
        }
        return v->text;
    }

    // Converts one JSON value to the variant alternative that FsmDefaultValue uses for the type.
    // On false, out is untouched, so the caller's default survives, and the caller words the
    // error.
    bool ReadScalar(FsmType type, const FieldValue& v, FsmScalar& out) {
        switch (type) {
            case FsmType::Float:
                if (v.kind != Kind::Number || !NumberFits<float>(v.number)) return false;
                out = static_cast<float>(v.number);
                return true;
            case FsmType::Int:
            case FsmType::Enum:
                // The range is tested before the cast, because converting a floating-point number
                // outside int's range is undefined in C++; 3000000000, for instance, exceeds a
                // 32-bit int. Enum values are written as numbers, not names.
                if (v.kind != Kind::Number || !v.integral || !NumberFits<int>(v.number)) return false;
                out = static_cast<int>(v.number);
                return true;
            case FsmType::Bool:
                if (v.kind != Kind::Bool) return false;
                out = v.boolean;
                return true;
            case FsmType::String:
                if (v.kind != Kind::String) return false;
                out = v.text;
                return true;
            case FsmType::Vector3:
                if (v.kind != Kind::Array || v.items.size() != 3 ||
                    !std::all_of(v.items.begin(), v.items.end(), [](const FieldValue& c) {
                        return c.kind == Kind::Number && NumberFits<float>(c.number);
                    }))
                    return false;
                out = Vec3(v.items[0].number, v.items[1].number, v.items[2].number);
                return true;
            case FsmType::Object:
                // Graph files cannot point at scene objects; code or actions fill object variables.
                if (v.kind != Kind::Null) return false;
                out = Ref<GameObject>();
                return true;
        }
        // Reached only with a type value outside the enumeration, since each enumerator returns
        // above.
        return false;
    }

    // A faulty entry is reported and skipped so that the remaining ones are still checked. Entries
    // are named by index until their name is known, and by name after that.
    void ReadVariables(const FieldValue& root, GraphAsset& graph) {
        const FieldValue* list = root.Member("variables");
        if (!list) return;
        if (list->kind != Kind::Array) return Fail("variables", "must be an array");
        for (std::size_t i = 0; i < list->items.size(); ++i) {
            const FieldValue& item = list->items[i];
            std::string where = "variables/" + std::to_string(i);
            if (item.kind != Kind::Object) {
                Fail(where, "a variable is {\"name\", \"type\", \"value\"}");
                continue;
            }
            CheckKeys(item, {"name", "type", "value"}, where);
            FsmVariable variable;
            variable.name = ReadString(item, "name", where).value_or("");
            if (variable.name.empty()) {
                Fail(where, "\"name\" is missing");
                continue;
            }
            where = "variable \"" + variable.name + "\"";
            // Lookup by name returns the first match, so a second variable of the same name could
            // not be reached.
            if (std::any_of(graph.variables.begin(), graph.variables.end(),
                            [&](const FsmVariable& v) { return v.name == variable.name; })) {
                Fail(where, "declared twice");
                continue;
            }
            std::string typeName = ReadString(item, "type", where).value_or("");
            // "int[]" sets isArray and leaves "int" for the table search. A bare "[]" leaves an
            // empty name, which then fails as an unknown type.
            if (typeName.ends_with("[]")) {
                variable.isArray = true;
                typeName.resize(typeName.size() - 2);
            }
            auto type = std::find_if(std::begin(kTypeNames), std::end(kTypeNames),
                                     [&](const auto& t) { return typeName == t.first; });
            if (type == std::end(kTypeNames)) {
                Fail(where, "unknown type \"" + typeName +
                                "\" (float, int, bool, string, vector3, object, enum, or one of these with [])");
                continue;
            }
            variable.type = type->second;
            // Gives the variant the right alternative even when no "value" is written: an int
            // starts at 0, an object at none. An array without "value" starts empty.
            variable.value = FsmDefaultValue(variable.type);
            if (const FieldValue* value = item.Member("value")) {
                bool ok = true;
                if (variable.isArray) {
                    ok = value->kind == Kind::Array;
                    // Stops at the first element that does not fit, so one bad array gives one
                    // error however many elements are wrong.
                    for (std::size_t k = 0; ok && k < value->items.size(); ++k) {
                        FsmScalar element = FsmDefaultValue(variable.type);
                        ok = ReadScalar(variable.type, value->items[k], element);
                        variable.items.push_back(std::move(element));
                    }
                } else {
                    ok = ReadScalar(variable.type, *value, variable.value);
                }
                if (!ok) Fail(where, "initial value does not fit type " + variable.TypeLabel());
            }
            // A variable with a bad initial value is still added. Otherwise each action that
            // refers to it would report a missing variable on top of the real error.
            graph.variables.push_back(std::move(variable));
        }
    }

    void ReadEvents(const FieldValue& root, GraphAsset& graph) {
        // Puts FINISHED at index 0, which GraphAsset::kFinished relies on, whether or not the
        // graph lists it.
        graph.events = {"FINISHED"};
        const FieldValue* list = root.Member("events");
        if (!list) return;
        if (list->kind != Kind::Array) return Fail("events", "must be an array of names");
        for (const FieldValue& item : list->items) {
            if (item.kind != Kind::String || item.text.empty()) {
                Fail("events", "event names are non-empty strings");
                continue;
            }
            // Repeats are dropped without an error, unlike repeated variables, so listing FINISHED
            // is harmless. The list HIT, FINISHED, DIE, HIT gives FINISHED 0, HIT 1 and DIE 2.
            if (graph.FindEvent(item.text) < 0) graph.events.push_back(item.text);
        }
    }

    // Needs the full event list and all state names in place, and serves both a state's own
    // transitions and the global ones. With HIT as event 1 and Hurt as state 2, {"HIT": "Hurt"}
    // becomes the pair 1, 2.
    void ReadTransitions(const FieldValue* map, const GraphAsset& graph, const std::string& where,
                         std::vector<GraphAsset::Transition>& out) {
        if (!map) return;
        if (map->kind != Kind::Object) return Fail(where, "transitions map events to state names");
        for (const auto& [eventName, target] : map->members) {
            const int event = graph.FindEvent(eventName);
            // Does not skip the entry yet, so a bad target in the same transition is reported as
            // well. The test before push_back keeps a -1 index out of the asset.
            if (event < 0) Fail(where, "transition on undeclared event \"" + eventName + "\"");
            if (target.kind != Kind::String) {
                Fail(where, "transition on \"" + eventName + "\" must name a state");
                continue;
            }
            const int state = graph.FindState(target.text);
            if (state < 0) Fail(where, "transition on \"" + eventName + "\" to missing state \"" + target.text + "\"");
            if (event >= 0 && state >= 0) out.push_back({event, state});
        }
    }

    void ReadStates(const FieldValue& root, GraphAsset& graph) {
        const FieldValue* list = root.Member("states");
        if (!list || list->kind != Kind::Array || list->items.empty())
            return Fail("states", "a graph needs an array of at least one state");
        // Names first, so transitions may point forward.
        for (std::size_t i = 0; i < list->items.size(); ++i) {
            const FieldValue& item = list->items[i];
            std::string name = item.kind == Kind::Object ? ReadString(item, "name", "").value_or("") : "";
            if (name.empty()) Fail("states/" + std::to_string(i), "a state needs a \"name\"");
            else if (graph.FindState(name) >= 0) Fail("state \"" + name + "\"", "declared twice");
            // A state is added even if its name is missing or repeated, because the second pass
            // pairs states[i] with list->items[i] and would slip out of step after a gap.
            graph.states.push_back({std::move(name), {}, {}});
        }
        // Trial actions need variables they can bind to and write, while the graph's own
        // declarations must keep their initial values, hence the copy. It is made once and not
        // resized, so bound pointers hold during the whole pass.
        FsmVariables scratch(graph.variables, graph.source);
        for (std::size_t i = 0; i < list->items.size(); ++i) {
            const FieldValue& item = list->items[i];
            // The reference stays valid because no state is added during this pass.
            GraphAsset::State& state = graph.states[i];
            if (item.kind != Kind::Object) continue;
            const std::string where = "state \"" + state.name + "\"";
            CheckKeys(item, {"name", "actions", "transitions"}, where);
            ReadActions(item.Member("actions"), graph, scratch, where, state);
            ReadTransitions(item.Member("transitions"), graph, where, state.transitions);
        }
        ReadTransitions(root.Member("globalTransitions"), graph, "globalTransitions", graph.globalTransitions);
        // Without "start" the graph keeps startState 0 and begins in the first state listed. An
        // unknown name is reported and the index goes back from -1 to 0.
        if (auto start = ReadString(root, "start", "")) {
            graph.startState = graph.FindState(*start);
            if (graph.startState < 0) {
                Fail("start", "no state \"" + *start + "\"");
                graph.startState = 0;
            }
        }
    }

    // Handles one state's list. An action that cannot be identified is skipped after its error,
    // and the others are still tried.
    void ReadActions(const FieldValue* list, const GraphAsset& graph, FsmVariables& scratch,
                     const std::string& stateWhere, GraphAsset::State& state) {
        if (!list) return;
        if (list->kind != Kind::Array) return Fail(stateWhere, "\"actions\" must be an array");
        for (std::size_t k = 0; k < list->items.size(); ++k) {
            const FieldValue& item = list->items[k];
            GraphAsset::Action action;
            // Numbers actions from 1 for the reader, so k = 0 gives: state "Idle", action 1. The
            // type is appended once it is known.
            action.where = stateWhere + ", action " + std::to_string(k + 1);
            const FieldValue* type = item.kind == Kind::Object ? item.Member("type") : nullptr;
            if (!type || type->kind != Kind::String) {
                Fail(action.where, "an action is an object with a \"type\"");
                continue;
            }
            action.where += " (" + type->text + ")";
            action.info = FsmActionRegistry::Find(type->text);
            if (!action.info) {
                Fail(action.where, "unknown action type \"" + type->text + "\"");
                continue;
            }
            // A trial run of the settings on a throwaway action checks every reference now.
            std::unique_ptr<FsmAction> trial = action.info->create();
            // Runs before the settings are applied, as it would otherwise overwrite them, and
            // supplies the default event names that default binding checks against the graph.
            trial->OnReset();
            // The graph's object is left null, since no object runs the graph yet; an owner
            // setting of "self" therefore binds to null in the trial.
            FsmBindContext ctx{scratch, graph.events};
            std::string error;
            // Configuring stops at its first problem, so an action contributes at most one
            // settings error per load, while other actions still report theirs.
            if (!FsmConfigureAction(*action.info, *trial, item, ctx, error)) Fail(action.where, error);
            // The JSON is kept instead of the trial's bound members, because those point into
            // scratch, which is gone once ReadStates returns. A running instance has to bind the
            // settings to its own variables.
            action.settings = item;
            state.actions.push_back(std::move(action));
        }
    }

    std::string source_;
    std::vector<std::string> errors_;
};

// Keyed by the path as the caller wrote it, so two spellings of one file get separate entries.
std::map<std::string, std::shared_ptr<const GraphAsset>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const GraphAsset>, std::less<>> cache;
    return cache;
}

}  // namespace

GraphLoadResult ParseGraph(std::string_view json, const std::string& source) {
    FieldValue root;
    // Text that is not valid JSON gives this single error, since there is no tree in which to look
    // for more.
    if (ParseResult r = ParseFieldValue(json, source, root); !r) return {nullptr, {r.error}};
    return GraphParser(source).Parse(root);
}

// Reports problems through the result and logs nothing, for callers that want to show the errors
// themselves. A cached graph comes back with an empty error list and without touching the disk.
GraphLoadResult Graphs::TryLoad(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return {it->second, {}};
    auto file = Resources::Find(path, {".json"});
    if (!file) return {nullptr, {"Graph not found: " + std::string(path)}};
    // The path relative to the resource root, extension included, becomes the source name at the
    // start of each parser error.
    const std::string name = file->lexically_relative(Resources::Root()).generic_string();
    std::ifstream in(*file, std::ios::binary);
    if (!in) return {nullptr, {"Graph unreadable: " + name}};
    std::ostringstream text;
    text << in.rdbuf();
    GraphLoadResult result = ParseGraph(text.str(), name);
    // Only a graph without errors is cached, so a missing or broken file is read again on the next
    // call and can load once it has been corrected.
    if (result.graph) cache.emplace(std::string(path), result.graph);
    return result;
}

// Since failures are not cached, each call for a broken graph logs its errors again.
std::shared_ptr<const GraphAsset> Graphs::Load(std::string_view path) {
    GraphLoadResult result = TryLoad(path);
    for (const std::string& error : result.errors) Log::Error(error);
    return result.graph;
}

// Drops just the cache's own references: objects that hold a graph keep it alive, and the next
// load of that path reads the file anew.
void Graphs::ClearCache() { Cache().clear(); }

}  // namespace qv
