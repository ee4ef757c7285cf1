/*
 * Reads named build settings and turns an unusable value into a BuildSettingsError that gives the
 * settings' origin and the setting's name. The mediation key passes through Read first, so an
 * empty key fails there and the format check sees only non-empty text.
 */
#include "publisher_sdk/PublisherBuildSettings.h"

#include <algorithm>
#include <cctype>

namespace Quillon {

namespace {
constexpr std::size_t mediationKeyLength = 86;

// The cast is needed because std::isalnum is undefined for negative values other than EOF, which a
// plain char can hold.
bool IsKeyCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }
}  // namespace

std::string PublisherBuildSettings::ReadMediationSdkKey(const Platform::Services::BuildSettings& settings) {
    std::string key = Read(settings, MediationSdkKey);
    // The reported length may itself be right: 86 characters with a space among them fail too.
    if (key.size() != mediationKeyLength || !std::all_of(key.begin(), key.end(), IsKeyCharacter))
        throw Platform::Services::BuildSettingsError(settings.Origin() + ": the build setting \"" + MediationSdkKey +
                                                     "\" must be 86 letters, digits, '-' or '_' (it holds " +
                                                     std::to_string(key.size()) + " characters)");
    return key;
}

std::string PublisherBuildSettings::Read(const Platform::Services::BuildSettings& settings, const char* key) {
    std::string value = settings.Get(key);
    if (value.empty())
        throw Platform::Services::BuildSettingsError(settings.Origin() + ": the build setting \"" + key +
                                                     "\" is empty");
    return value;
}

}  // namespace Quillon
