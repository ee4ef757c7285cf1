/*
 * Passes each button press straight on to the static ads manager, keeping no state and doing no
 * check that InitAdsManager has run first.
 */
#include "framework/effects/AdsTester.h"

#include "publisher_sdk/AdType.h"
#include "publisher_sdk/AdsManager.h"

namespace Nolvo::Genericsystems {

void AdsTester::InitAdsManager() { Quillon::AdsManager::Initialize(Quillon::AdType::All); }

void AdsTester::ShowInterstitial() { Quillon::AdsManager::ShowInterstitial(); }

void AdsTester::ShowBanner() { Quillon::AdsManager::ShowBanner(); }

void AdsTester::ShowRewarded() { Quillon::AdsManager::DisableRewarded(); }

}  // namespace Nolvo::Genericsystems
