#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Services {

// Names one subscriber of an event so it can be taken off again: the object
// that subscribed (null for free functions) and the handler's name. As with
// the outside SDKs' delegate events, removing and then adding the same
// handler leaves exactly one subscription, however often it is repeated.
struct HandlerKey {
    const void* owner = nullptr;
    std::string name;
    bool operator==(const HandlerKey&) const = default;
};

// An event of an outside service. Handlers run in subscription order; one
// taken off while the event is being raised is not called any more, and one
// added meanwhile waits for the next raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(const Args&...)>;

    void Subscribe(HandlerKey key, Handler handler) {
        _entries.push_back(std::make_shared<Entry>(Entry{std::move(key), std::move(handler), true}));
    }
    // Removes the most recent subscription under `key`; none is fine.
    void Unsubscribe(const HandlerKey& key) {
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
            if ((*it)->key == key) {
                (*it)->live = false;
                _entries.erase(std::next(it).base());
                return;
            }
    }
    void Clear() {
        for (auto& entry : _entries) entry->live = false;
        _entries.clear();
    }
    std::size_t SubscriberCount() const { return _entries.size(); }
    bool HasSubscriber(const HandlerKey& key) const {
        for (const auto& entry : _entries)
            if (entry->key == key) return true;
        return false;
    }

    void Raise(const Args&... args) const {
        const std::vector<std::shared_ptr<Entry>> snapshot = _entries;
        for (const auto& entry : snapshot)
            if (entry->live) entry->handler(args...);
    }

private:
    struct Entry {
        HandlerKey key;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
};

}  // namespace Platform::Services
