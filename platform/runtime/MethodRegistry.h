#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace Platform {

class Behaviour;

// Methods of behaviour kinds callable by name: delayed calls and the event
// bindings of the level data go through it. A kind inherits the methods of
// the base kind it names.
class MethodRegistry {
public:
    using Method = std::function<void(Behaviour&)>;

    static MethodRegistry& Instance();

    void Register(std::type_index kind, std::string name, Method method);
    void SetBase(std::type_index kind, std::type_index base);
    // The method of that name for an object of dynamic kind `kind`, looking
    // through its bases; null when there is none.
    const Method* Find(std::type_index kind, std::string_view name) const;

private:
    struct Kind {
        std::unordered_map<std::string, Method> methods;
        std::type_index base = typeid(void);
    };
    std::unordered_map<std::type_index, Kind> _kinds;
};

}  // namespace Platform
