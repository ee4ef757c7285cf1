#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Platform {

// The callbacks a button runs when clicked, in the order they were added.
class ClickEvent {
public:
    using Callback = std::function<void()>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Callback callback);
    // False when no listener has this id (already removed, or never added).
    bool RemoveListener(ListenerId id);
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    // Runs the listeners present when the call began: one added during the
    // run waits for the next click, and a callback may destroy the button.
    void Invoke() const;

private:
    std::vector<std::pair<ListenerId, Callback>> _listeners;
    ListenerId _nextId = 1;
};

}  // namespace Platform
