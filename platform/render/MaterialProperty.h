#pragma once

#include <string>
#include <string_view>

namespace Platform {

// Material parameters are set by id; an id is looked up from the name once
// (a behaviour keeps it in a static) and stays the same for the whole
// process: MaterialProperty::Id("_Color").
class MaterialProperty {
public:
    static int Id(std::string_view name);
    // The name an id was made from; empty for an id never handed out.
    static const std::string& Name(int id);
};

}  // namespace Platform
