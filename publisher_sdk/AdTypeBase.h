#pragma once

#include <string>

namespace Quillon {

// The SDK's wrapper around one ad unit id of the mediation SDK.
class AdTypeBase {
public:
    AdTypeBase(const AdTypeBase&) = delete;
    AdTypeBase& operator=(const AdTypeBase&) = delete;
    virtual ~AdTypeBase() = default;

    virtual bool IsReady() = 0;
    virtual bool Show() = 0;
    // Stops listening to the mediation SDK (and, for the banner, destroys it).
    virtual void Dispose() = 0;

protected:
    AdTypeBase() = default;

    std::string _adUnitID;
};

}  // namespace Quillon
