/*
 * Builds the test banner and reserves the screen edge it covers. Open creates the objects and
 * calls MoveTo, which anchors the strip to the top or bottom. KeepStrip fits the banner to the
 * strip's width and passes the covered pixels to the UI system, again in each LateUpdate, and
 * gives the edge back on disable. The presenter's methods at the end keep one banner for each ad
 * unit and move a live one instead of opening a second.
 */
#include "platform/services/detail/TestAdBanner.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/services/TestAdOverlay.h"
#include "platform/services/detail/TestAdLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"

namespace Platform::Services {

namespace {
using namespace TestAdLayout;

// Any other position counts as the bottom. Left, centre and right make no difference, as the strip
// spans the full width.
bool IsTop(BannerPosition position) {
    return position == BannerPosition::TopLeft || position == BannerPosition::TopCenter ||
           position == BannerPosition::TopRight;
}
}  // namespace

TestAdBanner& TestAdBanner::Open(const AdInfo& ad, BannerPosition position) {
    Runtime& runtime = Runtime::Current();
    Runtime::ConstructionScope scope(runtime);
    SceneObject& root = AddLayer(runtime, "Test Banner", SortOrder);

    // The strip across the screen, and on it the banner itself, the width
    // of a phone's: a badge, the network's name and what it is.
    Image& strip = AddImage(runtime, root, "Strip", {}, Color(0.13f, 0.15f, 0.19f));
    Image& ad320 = AddImage(runtime, strip.GetSceneObject(), "Banner", "panel", Color(0.93f, 0.96f, 1.0f));
    Place(ad320.GetSceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {width, height - 16.0f}, {0.0f, 0.0f});
    Image& badge = AddImage(runtime, ad320.GetSceneObject(), "Badge", "button-blue", Color::White());
    Place(badge.GetSceneObject(), {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {200.0f, 80.0f}, {20.0f, 0.0f});
    Place(AddLabel(runtime, badge.GetSceneObject(), "Label", "TEST AD", 34.0f, Color::White()).GetSceneObject(),
          {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    TextLabel& network =
        AddLabel(runtime, ad320.GetSceneObject(), "Network", ad.networkName, 38.0f, Color(0.11f, 0.16f, 0.25f));
    network.SetAlignment(TextAlignment::Left);
    // Starts 30 units after the badge: at the full width of 1040 the label is 770 wide and spans
    // 250 to 1020. Being anchored to both sides it follows a narrower banner, so at 800 it spans
    // 250 to 780. The line below uses the same numbers in the lower half.
    Place(network.GetSceneObject(), {0.0f, 0.5f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-270.0f, 0.0f}, {115.0f, 0.0f});
    TextLabel& kind =
        AddLabel(runtime, ad320.GetSceneObject(), "Kind", "Banner 320 x 50", 28.0f, Color(0.35f, 0.41f, 0.5f));
    kind.SetAlignment(TextAlignment::Left);
    Place(kind.GetSceneObject(), {0.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {-270.0f, 0.0f}, {115.0f, 0.0f});

    TestAdBanner& banner = root.AddComponent<TestAdBanner>();
    banner._strip = &strip;
    banner._banner = &ad320;
    // Comes after the handles are set, because without a strip MoveTo records the edge but places
    // nothing.
    banner.MoveTo(position);
    runtime.KeepAcrossSceneLoads(root);
    return banner;
}

void TestAdBanner::MoveTo(BannerPosition position) {
    _atTop = IsTop(position);
    if (!_strip) return;
    // The strip takes the taps on it: they must not steer the tornado.
    const float y = _atTop ? 1.0f : 0.0f;
    // Equal y anchors pin the strip to one edge at a fixed height, while x from 0 to 1 stretches
    // it across. The pivot uses the same y, so the strip extends inwards from that edge and not
    // off the screen.
    TestAdLayout::Place(_strip->GetSceneObject(), {0.0f, y}, {1.0f, y}, {0.5f, y}, {0.0f, height}, {0.0f, 0.0f});
    // Reserves the new edge at once. A disabled banner leaves this to OnEnable.
    if (IsActiveAndEnabled()) KeepStrip(true);
}

void TestAdBanner::OnEnable() { KeepStrip(true); }

// Follows the window's size: the strip's pixels change with the layer's scale.
void TestAdBanner::LateUpdate() { KeepStrip(true); }

void TestAdBanner::OnDisable() { KeepStrip(false); }

void TestAdBanner::KeepStrip(bool shown) {
    // A phone taller than 16 by 9 has a layer narrower than the banner: it
    // narrows to the strip, its badge and texts still on the screen.
    if (_strip && _banner) {
        RectTransform& banner = _banner->GetRectTransform();
        // A strip 1000 units wide leaves 1000 - 24 = 976 for the banner; one of 1080 would leave
        // 1056, which is capped at 1040.
        const float room = std::min(width, _strip->GetRectTransform().GetRect().size.x - 2.0f * margin);
        if (banner.SizeDelta().x != room) banner.SetSizeDelta({room, banner.SizeDelta().y});
    }
    Runtime& runtime = GetSceneObject().GetRuntime();
    UiSystem& system = runtime.GetService<UiSystem>();
    const Canvas* canvas = GetSceneObject().GetComponent<Canvas>();
    const Input& input = runtime.GetInput();
    const glm::vec2 screen(static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight()));
    // Converts layer units to screen pixels: at a scale of 0.5 the strip's 150 units cover 75
    // pixels. A hidden banner gives 0, which releases the edge.
    const float pixels = shown && canvas ? height * canvas->ScaleFactorFor(screen) : 0.0f;
    // The bottom edge comes first, then the top. The side not in use is passed as 0, so a move
    // from one edge to the other also frees the old one.
    system.KeepEdges(_atTop ? 0.0f : pixels, _atTop ? pixels : 0.0f);
}

void TestAdPresenter::PresentBanner(const AdInfo& ad, BannerPosition position) {
    // A new ad unit gets an empty handle here, and a handle whose banner was destroyed tests false
    // too, so both cases open a banner. A live one is only moved and keeps the network name it was
    // opened with.
    Handle<TestAdBanner>& banner = _banners[ad.adUnitIdentifier];
    if (banner)
        banner->MoveTo(position);
    else
        banner = &TestAdBanner::Open(ad, position);
}

void TestAdPresenter::RemoveBanner(const std::string& adUnitId) {
    const auto found = _banners.find(adUnitId);
    if (found == _banners.end()) return;
    // The banner may have gone already, so only a live one is destroyed; the entry is erased in
    // both cases.
    if (found->second) found->second->GetSceneObject().GetRuntime().Destroy(found->second->GetSceneObject());
    _banners.erase(found);
}

}  // namespace Platform::Services
