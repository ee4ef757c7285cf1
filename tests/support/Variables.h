#pragma once

#include <memory>
#include <string>

namespace TestSupport {

// A shared variable as the level data would hold one: an asset that outlives
// the scenes, with its Id, default and current value set.
template <class T>
std::unique_ptr<T> Variable(std::string id, typename T::ValueType value = {}) {
    auto variable = std::make_unique<T>();
    variable->Id = std::move(id);
    variable->SetDefaultValue(value);
    variable->SetValue(value);
    return variable;
}

}  // namespace TestSupport
