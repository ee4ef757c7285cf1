/*
 * Builds a full-screen layer in code, counts down on it and reports once, through a callback,
 * whether it was closed after the countdown had reached zero. Open creates the objects, gives the
 * overlay its state and wires the button. Update then lowers _remaining and rewrites the text, and
 * Close destroys the layer and passes on the result. _remaining decides both the text and the
 * result, while a filled _closed marks an overlay that can still be closed.
 */
#include "platform/services/TestAdOverlay.h"

#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace Platform::Services {

namespace {
RectTransform& Place(SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size,
                     glm::vec2 position) {
    RectTransform& rect = RectTransform::Ensure(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

TextLabel& AddLabel(Runtime& runtime, SceneObject& parent, std::string name, std::string text, float fontSize,
                    glm::vec2 position) {
    SceneObject& object = runtime.CreateObject(std::move(name), &parent.GetTransform());
    Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {900.0f, 120.0f}, position);
    TextLabel& label = object.AddComponent<TextLabel>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(Color::White());
    label.SetPointerTarget(false);
    return label;
}
}  // namespace

TestAdOverlay& TestAdOverlay::Open(const AdInfo& ad, double countdownSeconds, std::function<void(bool)> closed) {
    Runtime& runtime = Runtime::Current();
    Runtime::ConstructionScope scope(runtime);
    SceneObject& root = runtime.CreateObject("Test Ad");
    RectTransform::Ensure(root);
    // Laid out for a phone's 1080 × 1920 as the game's interface is, and
    // scaled to the window, so the title fits a narrow window too.
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetSortOrder(SortOrder);
    canvas.SetReferenceResolution({1080.0f, 1920.0f});
    canvas.SetMatchWidthOrHeight(0.5f);

    // The backdrop takes every press, so nothing of the game is reachable.
    SceneObject& backdrop = runtime.CreateObject("Backdrop", &root.GetTransform());
    Place(backdrop, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    backdrop.AddComponent<Image>().SetColor(Color(0.08f, 0.08f, 0.12f, 1.0f));

    const bool rewarded = ad.adFormat == "REWARDED";
    AddLabel(runtime, root, "Title", std::string(rewarded ? "Rewarded" : "Interstitial") + " test ad", 64.0f,
             {0.0f, 120.0f});
    AddLabel(runtime, root, "Network", ad.networkName, 36.0f, {0.0f, 30.0f});
    TextLabel& countdown = AddLabel(runtime, root, "Countdown", {}, 48.0f, {0.0f, -80.0f});

    SceneObject& close = runtime.CreateObject("Close", &root.GetTransform());
    Place(close, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {140.0f, 140.0f}, {-24.0f, -24.0f});
    close.AddComponent<Image>().SetColor(Color(1.0f, 1.0f, 1.0f, 0.25f));
    Button& button = close.AddComponent<Button>();
    // The helper gives labels a 900 by 120 box, so this one is cut down to the size of its button.
    AddLabel(runtime, close, "Label", "X", 64.0f, {0.0f, 0.0f}).GetRectTransform().SetSizeDelta({140.0f, 140.0f});

    TestAdOverlay& overlay = root.AddComponent<TestAdOverlay>();
    overlay._rewarded = rewarded;
    // A negative or NaN countdown fails the comparison and becomes 0, so closing then counts as
    // watched from the start.
    overlay._remaining = countdownSeconds > 0.0 ? countdownSeconds : 0.0;
    overlay._closed = std::move(closed);
    overlay._countdown = &countdown;
    // The label was created empty because its line depends on _rewarded and _remaining, which are
    // set only just above.
    countdown.SetText(overlay.CountdownLine());
    // The listener keeps a handle and tests it, so a press that arrives after the overlay is gone
    // does nothing.
    button.OnClick().AddListener([handle = Handle<TestAdOverlay>(&overlay)] {
        if (handle) handle->Close();
    });
    runtime.KeepAcrossSceneLoads(root);
    return overlay;
}

const std::string& TestAdOverlay::CountdownText() const {
    // The function returns a reference, so the fallback has to outlive the call.
    static const std::string none;
    return _countdown ? _countdown->Text() : none;
}

std::string TestAdOverlay::CountdownLine() const {
    if (_remaining > 0.0) {
        // Rounding up keeps the line from showing 0 while time is left: 4.2 shows as 5 and 0.3 as
        // 1.
        const int seconds = static_cast<int>(std::ceil(_remaining));
        return std::string(_rewarded ? "Reward in " : "Ad ends in ") + std::to_string(seconds) + " s";
    }
    return _rewarded ? "Reward earned: close the ad" : "Close the ad";
}

void TestAdOverlay::Update() {
    if (_remaining <= 0.0) return;
    _remaining -= GetSceneObject().GetRuntime().GetTime().DeltaTime();
    // The last frame mostly overshoots: 0.010 left minus a 0.016 frame gives -0.006, stored as 0.
    // The text set below then switches to its closing line, and later frames return at the top.
    if (_remaining < 0.0) _remaining = 0.0;
    if (_countdown) _countdown->SetText(CountdownLine());
}

void TestAdOverlay::Close() {
    if (!_closed) return;
    // The callback and the result go into locals before Destroy, so the final call reads no member
    // of the destroyed overlay. Emptying _closed also makes a second Close return at once.
    std::function<void(bool)> closed = std::exchange(_closed, nullptr);
    const bool watchedToEnd = _remaining <= 0.0;
    GetSceneObject().GetRuntime().Destroy(GetSceneObject());
    closed(watchedToEnd);
}

}  // namespace Platform::Services
