#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Quillon {

// The parameters of a custom analytics event, kept in the order in which
// they were added: a report lists them as the caller built them, not sorted.
// Setting a key that is already there changes its value in place.
class EventParameters {
public:
    using Entry = std::pair<std::string, std::string>;

    EventParameters() = default;
    EventParameters(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) Set(entry.first, entry.second);
    }

    void Set(const std::string& key, std::string value) {
        const auto found =
            std::find_if(_entries.begin(), _entries.end(), [&key](const Entry& entry) { return entry.first == key; });
        if (found != _entries.end())
            found->second = std::move(value);
        else
            _entries.emplace_back(key, std::move(value));
    }

    std::size_t size() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

}  // namespace Quillon
