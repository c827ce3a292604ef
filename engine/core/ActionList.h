#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace qv {

// A list of actions invoked in the order they were added: bindings from templates, then listeners.
class ActionList {
public:
    using Action = std::function<void()>;

    void AddBinding(Action action) { bindings_.push_back(std::move(action)); }
    std::uint64_t AddListener(Action action) {
        listeners_.push_back({++lastId_, std::move(action)});
        return lastId_;
    }
    void RemoveListener(std::uint64_t id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t bindingCount() const { return bindings_.size(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke() const {
        // Copies: an action may change the list.
        const auto bindings = bindings_;
        const auto listeners = listeners_;
        for (const Action& a : bindings) a();
        for (const auto& l : listeners) l.second();
    }

private:
    std::vector<Action> bindings_;
    std::vector<std::pair<std::uint64_t, Action>> listeners_;
    std::uint64_t lastId_ = 0;
};

}  // namespace qv
