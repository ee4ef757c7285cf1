/*
 * Passes data processing options to a static method of a Java class, whose name comes from the
 * build settings.
 */
#include "publisher_sdk/AdNetworkSettings.h"

#include "platform/services/BuildSettings.h"
#include "platform/services/JavaBridge.h"
#include "publisher_sdk/PublisherBuildSettings.h"

namespace Quillon::AdNetwork {

using namespace Platform::Services;

namespace {
// The name is read anew for each call and not kept, so the build settings must be available
// whenever an option is set.
JavaClass SettingsClass() {
    return JavaClass(
        PublisherBuildSettings::Read(BuildSettings::Current(), PublisherBuildSettings::DataProcessingSettingsClass));
}
}  // namespace

void AdNetworkSettings::SetDataProcessingOptions(const std::vector<std::string>& dataProcessingOptions) {
    SettingsClass().CallStatic("setDataProcessingOptions", dataProcessingOptions);
}

// Calls the same Java method name as the shorter form; the two extra integers select the other
// overload.
void AdNetworkSettings::SetDataProcessingOptions(const std::vector<std::string>& dataProcessingOptions, int country,
                                                 int state) {
    SettingsClass().CallStatic("setDataProcessingOptions", dataProcessingOptions, country, state);
}

}  // namespace Quillon::AdNetwork
