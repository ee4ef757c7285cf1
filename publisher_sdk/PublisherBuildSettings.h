#pragma once

#include <string>

#include "platform/services/BuildSettings.h"

namespace Quillon {

// The SDK's build settings, read from the platform's build settings file
// (content/build_settings.json, under "publisherSdk"). The mediation key is
// a secret: nothing here puts it in an error or a log line.
struct PublisherBuildSettings {
    // In the content folder, beside the built-in resources.
    static constexpr const char* FileName = "build_settings.json";
    static constexpr const char* MediationSdkKey = "publisherSdk.mediationSdkKey";
    static constexpr const char* AttributionMediationPlatform = "publisherSdk.attributionMediationPlatform";
    static constexpr const char* DataProcessingSettingsClass = "publisherSdk.dataProcessingSettingsJavaClass";
    static constexpr const char* SkipOffsetNetworkName = "publisherSdk.skipOffsetNetworkName";
    static constexpr const char* SkipOffsetSdkClass = "publisherSdk.skipOffsetSdkJavaClass";

    // The mediation key, checked to be 86 letters, digits, '-' or '_'.
    // Throws BuildSettingsError naming the setting, never its value.
    static std::string ReadMediationSdkKey(const Platform::Services::BuildSettings& settings);
    // A setting that must be present; throws BuildSettingsError naming it.
    static std::string Read(const Platform::Services::BuildSettings& settings, const char* key);
};

}  // namespace Quillon
