#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class UIB_Window;
class FBuffElement;

// A multicast callback: listeners run in the order they were added. Empty means "none".
// Listeners may add or remove listeners while it runs; those added run from the next call on.
template <class... Args>
class FDelegate {
public:
    using Listener = std::function<void(Args...)>;
    using Handle = std::uint64_t;

    FDelegate() = default;
    FDelegate(std::nullptr_t) {}
    // A single listener, so a lambda can be passed where a callback is expected.
    template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, FDelegate>) FDelegate(F&& listener) {
        Add(std::forward<F>(listener));
    }

    // Copies take the listeners, never the running state of the source.
    FDelegate(const FDelegate& other) : _entries(other._entries), _lastHandle(other._lastHandle) {}
    FDelegate& operator=(const FDelegate& other) {
        if (this != &other) {
            _entries = other._entries;
            _lastHandle = std::max(_lastHandle, other._lastHandle);
        }
        return *this;
    }
    FDelegate(FDelegate&& other) noexcept : _entries(std::move(other._entries)), _lastHandle(other._lastHandle) {}
    FDelegate& operator=(FDelegate&& other) noexcept {
        if (this != &other) {
            _entries = std::move(other._entries);
            _lastHandle = std::max(_lastHandle, other._lastHandle);
        }
        return *this;
    }

    Handle Add(Listener listener) {
        if (!listener) return 0;
        _entries.push_back({++_lastHandle, std::make_shared<const Listener>(std::move(listener)), false});
        return _lastHandle;
    }
    template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, FDelegate>) FDelegate& operator+=(
        F&& listener) {
        Add(Listener(std::forward<F>(listener)));
        return *this;
    }
    // Appends every listener of another delegate.
    FDelegate& operator+=(const FDelegate& other) {
        for (const Entry& e : other._entries)
            if (!e.removed) _entries.push_back({++_lastHandle, e.listener, false});
        return *this;
    }
    void Remove(Handle handle) {
        for (Entry& e : _entries)
            if (e.handle == handle) e.removed = true;
        _Compact();
    }
    void Clear() {
        for (Entry& e : _entries) e.removed = true;
        _Compact();
    }

    bool IsSet() const {
        for (const Entry& e : _entries)
            if (!e.removed) return true;
        return false;
    }
    explicit operator bool() const { return IsSet(); }
    int Count() const {
        int n = 0;
        for (const Entry& e : _entries) n += e.removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        ++_depth;
        const std::size_t n = _entries.size();
        // The size check covers a listener that replaced the whole delegate.
        for (std::size_t i = 0; i < n && i < _entries.size(); ++i) {
            if (_entries[i].removed) continue;
            // Held while it runs: the listener may remove itself or add others.
            std::shared_ptr<const Listener> listener = _entries[i].listener;
            (*listener)(args...);
        }
        --_depth;
        _Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        Handle handle;
        std::shared_ptr<const Listener> listener;
        bool removed;
    };
    void _Compact() {
        if (_depth == 0) std::erase_if(_entries, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> _entries;
    Handle _lastHandle = 0;
    int _depth = 0;
};

using ComDelegate = FDelegate<>;
using ComIntDelegate = FDelegate<int>;
using ComUIDelegate = FDelegate<UIB_Window*>;
using ComBuffDelegate = FDelegate<FBuffElement*>;
