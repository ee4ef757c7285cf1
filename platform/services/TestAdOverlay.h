#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/services/AdInfo.h"
#include "platform/services/AdPresenter.h"
#include "platform/services/detail/TestAdBanner.h"

namespace Platform {
class Image;
class TextLabel;
}  // namespace Platform

namespace Platform::Services {

// The window's stand-in for a full-screen ad: a layer over everything with
// a test network's page on it (the network's name, the ad's kind, a
// countdown with its bar and a close control). Closing once
// the countdown has run out counts as watched to the end; closing earlier
// does not (a rewarded ad then earns nothing).
class TestAdOverlay : public Behaviour {
public:
    static constexpr int SortOrder = 32000;  // above every game layer

    // Builds the layer in the active runtime, kept across scene loads.
    static TestAdOverlay& Open(const AdInfo& ad, double countdownSeconds,
                               std::function<void(bool watchedToEnd)> closed);

    double Remaining() const { return _remaining; }
    const std::string& CountdownText() const;
    // The close control; the layer goes and `closed` runs once.
    void Close();

    void Update() override;

private:
    std::string CountdownLine() const;
    void ShowCountdown();

    bool _rewarded = false;
    double _remaining = 0.0;
    double _length = 0.0;
    Handle<Image> _fill;
    std::function<void(bool)> _closed;
    Handle<TextLabel> _countdown;
};

// Shows every full-screen ad of the mediation SDK as a TestAdOverlay, and
// every banner on screen as a TestAdBanner.
class TestAdPresenter final : public AdPresenter {
public:
    void Present(const AdInfo& ad, double countdownSeconds, std::function<void(bool watchedToEnd)> closed) override {
        TestAdOverlay::Open(ad, countdownSeconds, std::move(closed));
    }
    void PresentBanner(const AdInfo& ad, BannerPosition position) override;
    void RemoveBanner(const std::string& adUnitId) override;

private:
    std::map<std::string, Handle<TestAdBanner>> _banners;
};

}  // namespace Platform::Services
