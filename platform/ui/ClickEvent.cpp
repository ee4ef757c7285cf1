/*
 * Keeps callbacks in a list under ids that go on counting up after removals, so an old id does not
 * match a later listener; Invoke walks a copy of that list.
 */
#include "platform/ui/ClickEvent.h"

#include <algorithm>

namespace Platform {

ClickEvent::ListenerId ClickEvent::AddListener(Callback callback) {
    const ListenerId id = _nextId++;
    _listeners.emplace_back(id, std::move(callback));
    return id;
}

bool ClickEvent::RemoveListener(ListenerId id) {
    return std::erase_if(_listeners, [id](const auto& listener) { return listener.first == id; }) > 0;
}

void ClickEvent::Invoke() const {
    const auto listeners = _listeners;
    for (const auto& [id, callback] : listeners)
        if (callback) callback();
}

}  // namespace Platform
