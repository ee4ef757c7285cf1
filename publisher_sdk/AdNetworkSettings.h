#pragma once

#include <string>
#include <vector>

namespace Quillon::AdNetwork {

// The ad network's own settings class, reached through the Java bridge; its
// fully qualified Java name is a build setting. Calls throw what the bridge
// throws (on the desktop: class not found).
class AdNetworkSettings {
public:
    static void SetDataProcessingOptions(const std::vector<std::string>& dataProcessingOptions);
    static void SetDataProcessingOptions(const std::vector<std::string>& dataProcessingOptions, int country, int state);
};

}  // namespace Quillon::AdNetwork
