#pragma once

#include <string>

#include "platform/runtime/Handle.h"

namespace Platform {

// A data asset: an object of the level data that lives outside the scenes
// (shared variables, settings, templates). Each is loaded once per content
// library and shared by every scene that references it; cloning never
// copies it.
class Asset : public EngineObject {
public:
    ~Asset() override = default;

    // The file's name without folder and extension, unless the file names it.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Where the library found it: the path below the assets folder, without
    // ".json" ("Cref/Money"). Empty for assets made in code.
    const std::string& ResourcePath() const { return _resourcePath; }
    void SetResourcePath(std::string path) { _resourcePath = std::move(path); }

protected:
    Asset() = default;

private:
    std::string _name;
    std::string _resourcePath;
};

}  // namespace Platform
