/*
 * Builds a full-screen test ad as a tree of interface objects and runs its countdown. Open creates
 * the layer, attaches the overlay to its root and wires the close button to Close. Update then
 * lowers the remaining time frame by frame and refreshes text and bar through ShowCountdown until
 * nothing is left. Close destroys the layer and tells the callback given to Open whether the time
 * had run out.
 */
#include "platform/services/TestAdOverlay.h"

#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/services/detail/TestAdLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace Platform::Services {

namespace {
using namespace TestAdLayout;

constexpr Color ink(0.11f, 0.16f, 0.25f);
constexpr Color faint(0.35f, 0.41f, 0.5f);
}  // namespace

TestAdOverlay& TestAdOverlay::Open(const AdInfo& ad, double countdownSeconds, std::function<void(bool)> closed) {
    Runtime& runtime = Runtime::Current();
    Runtime::ConstructionScope scope(runtime);
    SceneObject& root = AddLayer(runtime, "Test Ad", SortOrder);

    // The backdrop takes every press, so nothing of the game is reachable.
    Image& backdrop = AddImage(runtime, root, "Backdrop", {}, Color(0.04f, 0.05f, 0.08f, 0.94f));
    Place(backdrop.GetSceneObject(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});

    // A test network's page: a card with the network's name and a close
    // control along its top, the ad in the middle, the countdown below. It
    // shrinks as a whole to fit a landscape or a short window.
    const bool rewarded = ad.adFormat == "REWARDED";
    Image& card = AddImage(runtime, root, "Card", "card-frame", Color::White());
    Place(card.GetSceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {900.0f, 1300.0f}, {0.0f, 0.0f});
    // The reference size exceeds the card's 900 by 1300, so the fit allows for 40 units at either
    // side and 50 above and below.
    card.GetSceneObject().AddComponent<FitInParent>().SetReferenceSize({980.0f, 1400.0f});
    SceneObject& page = card.GetSceneObject();

    Image& header = AddImage(runtime, page, "Header", "panel", Color(0.86f, 0.9f, 0.96f));
    Place(header.GetSceneObject(), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {-60.0f, 130.0f}, {0.0f, -30.0f});
    Image& badge = AddImage(runtime, header.GetSceneObject(), "Badge", "button-blue", Color::White());
    Place(badge.GetSceneObject(), {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {210.0f, 84.0f}, {22.0f, 0.0f});
    Place(AddLabel(runtime, badge.GetSceneObject(), "Label", "TEST AD", 36.0f, Color::White()).GetSceneObject(),
          {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    TextLabel& network = AddLabel(runtime, header.GetSceneObject(), "Network", ad.networkName, 38.0f, ink);
    network.SetAlignment(TextAlignment::Left);
    // Fits between the badge and the close control: the header is 840 wide, so this label is 440
    // wide and spans 255 to 695. The badge ends at 232 and the close control starts at 718, which
    // leaves 23 units on both sides.
    Place(network.GetSceneObject(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-400.0f, 0.0f}, {55.0f, 0.0f});

    Image& closeImage = AddImage(runtime, header.GetSceneObject(), "Close", "close", Color::White());
    Place(closeImage.GetSceneObject(), {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {110.0f, 110.0f}, {-12.0f, 0.0f});
    Button& button = closeImage.GetSceneObject().AddComponent<Button>();

    Image& creative =
        AddImage(runtime, page, "Creative", "panel", rewarded ? Color(1.0f, 0.94f, 0.74f) : Color(0.8f, 0.9f, 1.0f));
    // Comes to 800 by 840 units, from 270 to 1110 above the card's lower edge. The header ends at
    // 1140 and the countdown's top is at 200, so a change to either has to be matched here.
    Place(creative.GetSceneObject(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-100.0f, -460.0f}, {0.0f, 40.0f});
    Place(AddImage(runtime, creative.GetSceneObject(), "Icon", "icon-ad", Color::White()).GetSceneObject(),
          {0.5f, 0.62f}, {0.5f, 0.62f}, {0.5f, 0.5f}, {300.0f, 300.0f}, {0.0f, 0.0f});
    Place(AddLabel(runtime, creative.GetSceneObject(), "Title",
                   std::string(rewarded ? "Rewarded" : "Interstitial") + " test ad", 60.0f, ink)
              .GetSceneObject(),
          {0.5f, 0.3f}, {0.5f, 0.3f}, {0.5f, 0.5f}, {760.0f, 90.0f}, {0.0f, 0.0f});
    Place(AddLabel(runtime, creative.GetSceneObject(), "Line",
                   rewarded ? "Watch to the end for the reward" : "Shown between play", 34.0f, faint)
              .GetSceneObject(),
          {0.5f, 0.18f}, {0.5f, 0.18f}, {0.5f, 0.5f}, {760.0f, 60.0f}, {0.0f, 0.0f});

    TextLabel& countdown = AddLabel(runtime, page, "Countdown", {}, 44.0f, ink);
    Place(countdown.GetSceneObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {800.0f, 70.0f}, {0.0f, 130.0f});
    Image& bar = AddImage(runtime, page, "Bar", "bar-frame", Color::White());
    Place(bar.GetSceneObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {760.0f, 46.0f}, {0.0f, 60.0f});
    Image& fill = AddImage(runtime, bar.GetSceneObject(), "Fill", "bar-fill", Color::White());
    Place(fill.GetSceneObject(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Horizontal);

    TestAdOverlay& overlay = root.AddComponent<TestAdOverlay>();
    overlay._rewarded = rewarded;
    // A zero or negative countdown becomes 0, and the ad then counts as watched to the end from
    // the start.
    overlay._remaining = overlay._length = countdownSeconds > 0.0 ? countdownSeconds : 0.0;
    overlay._closed = std::move(closed);
    overlay._countdown = &countdown;
    overlay._fill = &fill;
    // Needs the length, time and handles set above. With a countdown of 0 this is the only
    // refresh, since Update returns early.
    overlay.ShowCountdown();
    // Holds a handle instead of a reference, so a press that arrives after the overlay has gone
    // does nothing.
    button.OnClick().AddListener([handle = Handle<TestAdOverlay>(&overlay)] {
        if (handle) handle->Close();
    });
    runtime.KeepAcrossSceneLoads(root);
    return overlay;
}

void TestAdOverlay::ShowCountdown() {
    if (_countdown) _countdown->SetText(CountdownLine());
    // The bar shows the share already elapsed: 2 s remaining of 5 s gives 1 - 2/5 = 0.6. A length
    // of 0 can't be divided by and shows a full bar.
    if (_fill) _fill->SetFillAmount(_length > 0.0 ? static_cast<float>(1.0 - _remaining / _length) : 1.0f);
}

const std::string& TestAdOverlay::CountdownText() const {
    // Gives the returned reference something lasting to refer to when the label no longer exists.
    static const std::string none;
    return _countdown ? _countdown->Text() : none;
}

std::string TestAdOverlay::CountdownLine() const {
    if (_remaining > 0.0) {
        // Rounds up, so the text never reads 0 s while time remains: 4.2 shows as 5 and 0.3 as 1.
        const int seconds = static_cast<int>(std::ceil(_remaining));
        return std::string(_rewarded ? "Reward in " : "Ad ends in ") + std::to_string(seconds) + " s";
    }
    return _rewarded ? "Reward earned: close the ad" : "Close the ad";
}

void TestAdOverlay::Update() {
    if (_remaining <= 0.0) return;
    _remaining -= GetSceneObject().GetRuntime().GetTime().DeltaTime();
    // Stops at exactly 0, so the bar's fill does not pass 1 and Remaining never reports a negative
    // time.
    if (_remaining < 0.0) _remaining = 0.0;
    ShowCountdown();
}

void TestAdOverlay::Close() {
    // An empty callback marks the overlay as already closed, which makes a second press harmless.
    if (!_closed) return;
    // Emptying the member first means that a Close called from within the callback returns at
    // once. The callback and the result are both in locals before Destroy, so nothing is read from
    // this component afterwards.
    std::function<void(bool)> closed = std::exchange(_closed, nullptr);
    const bool watchedToEnd = _remaining <= 0.0;
    GetSceneObject().GetRuntime().Destroy(GetSceneObject());
    closed(watchedToEnd);
}

}  // namespace Platform::Services
