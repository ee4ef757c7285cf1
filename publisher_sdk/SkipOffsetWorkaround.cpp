/*
 * Sends one skip offset to an ad network's Java SDK, for its HTML and its video interstitials. The
 * network's name and Java class come from the build settings; a standard exception on the way
 * becomes one info line, so start-up goes on.
 */
#include "publisher_sdk/SkipOffsetWorkaround.h"

#include <exception>
#include <optional>
#include <string>

#include "platform/runtime/Logger.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/JavaBridge.h"
#include "publisher_sdk/PublisherBuildSettings.h"

namespace Quillon {

using namespace Platform::Services;

void SkipOffsetWorkaround::SetOffset() {
    try {
        const BuildSettings& settings = BuildSettings::Current();
        // Read first although only the log line uses it: a missing name ends the attempt before
        // any Java call.
        const std::string networkName =
            PublisherBuildSettings::Read(settings, PublisherBuildSettings::SkipOffsetNetworkName);
        // Both handles are released however the calls end: they are locals.
        JavaClass sdkClass(PublisherBuildSettings::Read(settings, PublisherBuildSettings::SkipOffsetSdkClass));
        // Boxed as an Integer object, and the one box serves both calls.
        JavaObject offset("java.lang.Integer", {JavaValue(INTERSTITIAL_SKIP_OFFSET)});
        sdkClass.CallStatic("setHtmlInterstitialSkipOffset", offset.Value());
        sdkClass.CallStatic("setVideoInterstitialSkipOffset", offset.Value());
        Platform::Log::Info("[FIX] Setting " + networkName + " skip offset set to " +
                            std::to_string(INTERSTITIAL_SKIP_OFFSET) + "s");
    } catch (const std::exception& error) {
        Platform::Log::Info(std::string("[VIMSY] ") + error.what());
    }
}

}  // namespace Quillon
