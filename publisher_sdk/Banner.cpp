/*
 * Passes banner requests to the mediation SDK, with the stored ad unit id naming the banner in
 * each call.
 */
#include "publisher_sdk/Banner.h"

#include "platform/runtime/Logger.h"
#include "platform/services/AdMediation.h"

namespace Quillon {

using Platform::Services::AdMediation;

Banner::Banner(const AdSettings& setting, bool showBannerOnLoad) {
    Platform::Log::Info("[VIMSY] Createing Banner Ad");
    _adUnitID = setting.AOS_BN_AdUnitID;
    AdMediation::Instance().CreateBanner(_adUnitID, setting.bannerPosition);
    // Show refers to the banner by id, so it has to follow CreateBanner.
    if (showBannerOnLoad) Show();
}

bool Banner::Show() {
    Platform::Log::Info("[VIMSY] Show Banner");
    AdMediation::Instance().ShowBanner(_adUnitID);
    // True means the request was passed on, not that a banner is visible.
    return true;
}

void Banner::Hide() {
    Platform::Log::Info("[VIMSY] Hide Banner");
    AdMediation::Instance().HideBanner(_adUnitID);
}

void Banner::Dispose() {
    Platform::Log::Info("[VIMSY] Disposing Banner Ad");
    Hide();
    AdMediation::Instance().DestroyBanner(_adUnitID);
}

}  // namespace Quillon
