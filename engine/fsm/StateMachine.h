#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/fsm/FsmAction.h"
#include "engine/fsm/FsmVariables.h"
#include "engine/fsm/GraphAsset.h"

namespace qv {

// Runs one state-machine graph on its object; an object may carry several, told apart by graph name.
// The graph starts at its start state before the object's first update and again whenever the
// component is switched back on; switching it off exits the active state. Variables keep their
// values across stops and starts.
class StateMachine : public Component {
public:
    // Template fields.
    std::string graph;              // resource path of the graph, without extension
    std::string graphNameOverride;  // replaces the graph's own name when set
    bool startEnabled = true;

    StateMachine() = default;
    ~StateMachine() override;

    // Loads a graph (cached by path) or takes one from text; a running graph restarts on the new one.
    // False, with the errors in the log, when the graph is missing or broken: nothing will run.
    bool SetGraph(std::string_view path);
    bool SetGraphText(std::string_view json, const std::string& sourceName = "inline");
    bool SetGraph(std::shared_ptr<const GraphAsset> asset);
    const GraphAsset* asset() const { return asset_.get(); }

    const std::string& graphName() const;
    // The graph of that name on the object; none when it has none.
    static StateMachine* Find(const GameObject& object, std::string_view graphName);

    // Enters the start state (no effect while running); false without a usable graph.
    bool StartGraph();
    // Exits the active state; pending events are dropped.
    void StopGraph();
    bool Restart();
    bool isRunning() const { return active_ >= 0; }
    // The active state's name; empty while stopped.
    const std::string& activeStateName() const;
    const std::string& StateName(int state) const;

    // Events by name; a name the graph does not declare is ignored, as is any event while stopped.
    // A graph that has not begun yet (its object was made this frame) starts first.
    // Sent from inside an action or another graph's step, it is handled once that step is done.
    void SendEvent(std::string_view eventName);
    // After this many seconds of scaled time (0 or less: at once).
    void SendEvent(std::string_view eventName, float delaySeconds);
    int FindEvent(std::string_view eventName) const { return asset_ ? asset_->FindEvent(eventName) : -1; }

    FsmVariables& variables() { return *variables_; }
    const FsmVariables& variables() const { return *variables_; }

    // Development trace: state changes of graphs on objects with this name go to the log ("" = off).
    static void SetTraceObjectName(std::string objectName);
    static const std::string& traceObjectName();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    friend class FsmAction;
    enum class Phase { Update, FixedUpdate, LateUpdate };
    struct QueuedEvent {
        int event;
        std::uint64_t activation;  // 0: sent from code, handled in any state
    };
    struct DelayedEvent {
        int event;
        double due;  // scaled clock time
        std::uint64_t activation;
    };
    // Events raised while the graph is busy wait until the outermost step is done.
    class Busy {
    public:
        explicit Busy(StateMachine& m) : m_(m) {
            if (m_.depth_++ == 0) m_.changesThisStep_ = 0;
        }
        ~Busy();

    private:
        StateMachine& m_;
    };

    std::string Label() const;
    bool Build(std::shared_ptr<const GraphAsset> asset);
    void Dispatch(int event, std::uint64_t activation);
    void Drain();
    void HandleEvent(int event);
    void ChangeState(int target, int event);
    void EnterState(int state);
    void ExitActiveState();
    void Tick(Phase phase);
    void CheckFinished();
    bool ReadyForEvents();
    bool StillIn(std::uint64_t activation) const { return active_ >= 0 && activation_ == activation; }
    void FireDueEvents();
    void Trace(const std::string& from, const std::string& to, int event) const;
    void SendFromAction(int event, int state);
    void SendFromActionAfter(int event, int state, float seconds);

    std::shared_ptr<const GraphAsset> asset_;
    std::unique_ptr<FsmVariables> variables_ = std::make_unique<FsmVariables>();
    std::vector<std::vector<std::unique_ptr<FsmAction>>> actions_;  // per state
    int active_ = -1;
    std::uint64_t activation_ = 0;  // counts state entries; tags events raised by actions
    bool finishedSent_ = false;
    bool exiting_ = false;
    bool started_ = false;  // Start ran: later enables start the graph at once
    int depth_ = 0;
    std::deque<QueuedEvent> queue_;
    std::vector<DelayedEvent> delayed_;
    int changesThisStep_ = 0;  // state changes since the graph was last idle
};

}  // namespace qv
