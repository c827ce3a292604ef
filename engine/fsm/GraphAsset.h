#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/FieldValue.h"
#include "engine/fsm/FsmVariables.h"

namespace qv {

struct FsmActionInfo;

// A parsed and checked state-machine graph, shared by every object that runs it.
struct GraphAsset {
    struct Action {
        const FsmActionInfo* info = nullptr;
        FieldValue settings;  // the action's JSON object
        std::string where;    // for messages: "state \"Idle\", action 1 (Wait)"
    };
    struct Transition {
        int event = -1;
        int state = -1;
    };
    struct State {
        std::string name;
        std::vector<Action> actions;
        std::vector<Transition> transitions;
    };

    static constexpr int kFinished = 0;  // events[0] is always "FINISHED"

    std::string name;
    std::string source;                  // file or inline source name
    std::vector<FsmVariable> variables;  // declarations with initial values
    std::vector<std::string> events;
    std::vector<State> states;
    std::vector<Transition> globalTransitions;
    int startState = 0;

    int FindEvent(std::string_view eventName) const;
    int FindState(std::string_view stateName) const;
};

struct GraphLoadResult {
    std::shared_ptr<const GraphAsset> graph;  // none when there are errors
    std::vector<std::string> errors;          // each names the source and the state
};

// Graph JSON from text; `source` names it in messages.
GraphLoadResult ParseGraph(std::string_view json, const std::string& source);

// Graphs by resource path without extension ("Graphs/Monster/Slime_Phase0"), parsed once and cached.
class Graphs {
public:
    // Logs every error and answers none when the graph is missing or broken.
    static std::shared_ptr<const GraphAsset> Load(std::string_view path);
    static GraphLoadResult TryLoad(std::string_view path);
    static void ClearCache();
};

}  // namespace qv
