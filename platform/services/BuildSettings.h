#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Platform::Services {

class BuildSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Values fixed per build rather than per level: outside services' keys and
// the class names of native libraries. They come from a settings file
// (content/build_settings.json), never from the code. Nested objects give
// dotted keys: {"publisherSdk": {"mediationSdkKey": "..."}} holds
// "publisherSdk.mediationSdkKey". Every value is a string.
//
// Some values are secrets: errors name keys and files, never values.
class BuildSettings {
public:
    // The settings of this process; empty until the application installs some.
    static BuildSettings& Current();
    static void Install(BuildSettings settings) { Current() = std::move(settings); }

    // Throws BuildSettingsError naming the file and what is wrong with it.
    static BuildSettings LoadFile(const std::filesystem::path& path);
    static BuildSettings FromJson(const nlohmann::json& document, const std::string& origin);

    std::optional<std::string> Find(std::string_view key) const;
    // Throws BuildSettingsError naming the key and where the settings came from.
    const std::string& Get(std::string_view key) const;
    void Set(std::string key, std::string value) { _values.insert_or_assign(std::move(key), std::move(value)); }
    const std::string& Origin() const { return _origin; }
    bool Empty() const { return _values.empty(); }

private:
    std::string _origin = "no build settings file";
    std::map<std::string, std::string, std::less<>> _values;
};

}  // namespace Platform::Services
