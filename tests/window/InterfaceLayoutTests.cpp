// The shipped interface laid out headless at the window sizes players use,
// from a small phone in portrait to an ultra-wide desktop, with every panel
// opened as the game opens it, the window's own pause menu and settings,
// and the debug scene's controls: what a player must see or tap is on the
// screen, texts stay inside their panels and nothing covers a button.
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/window/detail/FontAtlas.h"
#include "app/window/detail/PauseMenu.h"
#include "app/window/detail/SettingsPanel.h"
#include "framework/cref/CrefEvent.h"
#include "framework/leaderboard/LeaderBoardUser.h"
#include "game/collection/SignOverTornado.h"
#include "game/collection/StorageController.h"
#include "game/economy/UI_ShopManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/rewards/AdPickupWorld.h"
#include "game/rewards/UI_WorldAdvertisement.h"
#include "platform/content/Resources.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Strings.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"
#include "tests/level/GameRun.h"

namespace fs = std::filesystem;
using Platform::RectTransform;
using Platform::SceneObject;

namespace {
// Every wait is counted in steps of this length: 200 steps are about 3.3 seconds of game time and
// 90 steps are 1.5 seconds.
constexpr float frameTime = 1.0f / 60.0f;
// An absolute path, so each test first checks that the file exists and skips itself if it does
// not. Glyph sizes can only be measured with the real font.
const fs::path fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A rectangle in screen pixels.
struct Box {
    // In the game's canvases y grows upwards, so min is the lower left corner. The check of the
    // sign over the tornado relies on this when it takes min.y as the sign's lower edge.
    glm::vec2 min{0.0f}, max{0.0f};
    bool Overlaps(const Box& other) const {
        // The comparisons are strict, so boxes that only share an edge do not overlap: 0 to 10
        // beside 10 to 20 fails on 10 < 10. Controls may therefore stand flush against each other.
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    // Within the other box, give or take half a pixel of rounding.
    bool Inside(const Box& other) const {
        // With the tolerance an edge 0.4 pixels outside still passes, and one 0.6 pixels outside
        // fails.
        return min.x >= other.min.x - 0.5f && min.y >= other.min.y - 0.5f && max.x <= other.max.x + 0.5f &&
               max.y <= other.max.y + 0.5f;
    }
    // The smallest box around both. The ink functions grow their result with it, one glyph at a
    // time.
    Box Union(const Box& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
};

// Lets a failed expectation print the box, for example (0, 0)-(270, 480). Streaming finds it
// because it stands in the same namespace as Box.
std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "(" << box.min.x << ", " << box.min.y << ")-(" << box.max.x << ", " << box.max.y << ")";
}

// Turns two opposite corners of a local rectangle into a screen box. Taking the minimum and
// maximum afterwards keeps the box the right way round if a scale is negative. Two corners are
// enough only while the rectangle stays parallel to the screen's edges; a tilted one would need
// all four.
Box ToScreen(const glm::mat4& world, glm::vec2 a, glm::vec2 b) {
    // The corners lie in the rectangle's own plane, so z is 0, and w is 1 so that the matrix's
    // translation counts. Only x and y are kept, which on these canvases are pixels.
    const glm::vec2 p(world * glm::vec4(a, 0, 1)), q(world * glm::vec4(b, 0, 1));
    return {glm::min(p, q), glm::max(p, q)};
}

// The whole rectangle of an element, whether or not it draws anything there. For what a text
// really fills, use Ink.
Box Covers(const RectTransform& rect) {
    const Platform::LocalRect local = rect.GetRect();
    return ToScreen(rect.GetTransform().LocalToWorldMatrix(), local.min, local.Max());
}

// Where a label's glyphs land, laid out as the window lays them out: at the
// pixel size the label covers on screen, in its rectangle.
Box Ink(Brezzo::FontAtlas& fonts, Platform::TextLabel& label) {
    const glm::mat4& world = label.GetTransform().LocalToWorldMatrix();
    // The length of the matrix's y column is the vertical scale from the label's units to pixels,
    // including the scales of all its parents.
    const float screenScale = glm::length(glm::vec3(world[1]));
    // Glyphs are baked at whole pixel sizes, so the size is rounded: a font size of 40 at a scale
    // of 0.51 asks for 20.4 and gets 20.
    const Brezzo::BakedFont& font = fonts.AtSize(static_cast<int>(std::lround(label.FontSize() * screenScale)));
    // Taken from the baked size and not from screenScale, so that the rounding is part of the
    // conversion. In the example above it is 20 / 40 = 0.5.
    const float pixelsPerUnit = static_cast<float>(font.pixelSize) / label.FontSize();
    const Platform::LocalRect rect = label.GetRectTransform().GetRect();
    // The layout works in pixels, so the rectangle goes in scaled: 200 by 60 units at 0.5 become
    // 100 by 30 pixels. The quads that come back are divided by the same factor to return to the
    // label's units before the world matrix is applied.
    const auto quads = Brezzo::LayOutText(font, label.Text(), rect.size * pixelsPerUnit, label.Alignment());
    // A text without glyphs has no ink to join, so the label's rectangle stands in. Otherwise the
    // inverted starting box below would be returned.
    if (quads.empty()) return Covers(label.GetRectTransform());
    // Starts inside out, with the minimum far above the maximum, so that the first union takes
    // exactly the first glyph's box.
    Box ink{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const Brezzo::GlyphQuad& q : quads)
        ink = ink.Union(ToScreen(world, rect.min + q.min / pixelsPerUnit, rect.min + q.max / pixelsPerUnit));
    return ink;
}

// The object at a path of names, from a canvas of the game scene down.
SceneObject& Find(Platform::Runtime& runtime, std::string_view path) {
    // The path is split at each slash. The first name picks the canvas and every further one a
    // direct child, so no level of the hierarchy may be left out.
    std::istringstream names{std::string(path)};
    std::string name;
    std::getline(names, name, '/');
    SceneObject* at = nullptr;
    // The shown one: the next area waits with a tornado of its own.
    for (auto* canvas : runtime.FindObjectsOfType<Platform::Canvas>())
        if (canvas->GetSceneObject().Name() == name && canvas->IsShown()) at = &canvas->GetSceneObject();
    // A throw ends the test at once and names the missing part, which tells more than a null
    // reference further on.
    if (!at) throw std::logic_error("no canvas " + name + " shown");
    // Only names are compared here, not whether the child is active, so a hidden object can be
    // fetched before it is shown, as the full sign is. Of several children with the same name the
    // last one wins.
    while (std::getline(names, name, '/')) {
        SceneObject* next = nullptr;
        for (Platform::Transform* child : at->GetTransform().Children())
            if (child->GetSceneObject().Name() == name) next = &child->GetSceneObject();
        if (!next) throw std::logic_error("no " + name + " on the way to " + std::string(path));
        at = next;
    }
    return *at;
}

// The component is dereferenced unchecked, so the path must lead to an object that has a
// RectTransform. The same holds for the label in LabelOf.
RectTransform& RectOf(Platform::Runtime& runtime, std::string_view path) {
    return *Find(runtime, path).GetComponent<RectTransform>();
}
Platform::TextLabel& LabelOf(Platform::Runtime& runtime, std::string_view path) {
    return *Find(runtime, path).GetComponent<Platform::TextLabel>();
}
}  // namespace

// Each screen size gets a game of its own, which is then led through its panels in one fixed
// order. A panel is closed again before the next one is measured, and the Debug scene comes last
// because loading it leaves the Game scene.
TEST(InterfaceLayout, EveryPanelFitsTheScreenAndCoversNoControlFromPhoneToUltraWide) {
    if (!fs::exists(fontFile)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    Brezzo::FontAtlas fonts(fontFile);
    // Every test here registers the types before it builds a content library from the game's
    // content. Keep that order when adding a test.
    LevelTests::RegisterTestTypes();
    Platform::Resources::Mount(std::make_shared<const Platform::ContentLibrary>(LevelTests::GameContent()));
    // Portrait at 9:16 and 9:20, landscape at 16:9 and about 21:9. The smallest one leaves texts
    // the fewest pixels, and the widest one leaves the least height for its width.
    const glm::ivec2 screens[] = {{270, 480}, {540, 960}, {1080, 2400}, {1280, 720}, {1920, 1080}, {2560, 1080}};
    for (const glm::ivec2 size : screens) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        // A new directory for each size, so that nothing one run saves can change the next. It is
        // declared before the run and so outlives it.
        TestSupport::TempDirectory data;
        LevelTests::GameRun run(LevelTests::GameContent(), data.Path());
        Platform::Runtime& runtime = run.Runtime();
        // Set before the first scene loads, so that the interface is laid out for this size from
        // its first frame.
        runtime.GetInput().SetScreenSize(size.x, size.y);
        run.LoadScene("Logo");
        // Long enough for the Logo scene to hand over to the Game scene, which the next line
        // checks.
        run.Step(200, frameTime);
        // Stops the test here, since every path below names an object of the Game scene.
        ASSERT_EQ(runtime.ActiveScene().Name(), "Game");
        const Box screen{{0, 0}, glm::vec2(size)};
        // The cast drops the fraction: half a second is 30 steps, or one fewer if the division
        // lands just below. The waits below are generous enough not to depend on a single frame.
        const auto stepSeconds = [&](float seconds) { run.Step(static_cast<int>(seconds / frameTime), frameTime); };

        // The counters along the top, the bar with the level written on it,
        // the shop's button and the storage display: all on screen and clear
        // of each other.
        const Box money = Covers(RectOf(runtime, "Interface/MoneyCounter"));
        const Box diamonds = Covers(RectOf(runtime, "Interface/DiamondCounter"));
        // The glyphs of caption and value together, not their rectangles, because what has to stay
        // on the bar is the writing a player sees.
        const Box level = Ink(fonts, LabelOf(runtime, "Interface/LevelLabel/Caption"))
                              .Union(Ink(fonts, LabelOf(runtime, "Interface/LevelLabel/Value")));
        const Box bar = Covers(RectOf(runtime, "Interface/LevelProgressBar"));
        const Box shopButton = Covers(RectOf(runtime, "Interface/ShopUI/ShopButton"));
        EXPECT_TRUE(level.Inside(bar)) << "level " << level << " off its bar " << bar;
        const Box fill = Covers(RectOf(runtime, "Interface/LevelProgressBar/Fill"));
        EXPECT_TRUE(fill.Inside(bar)) << "the bar's fill " << fill << " out of its frame " << bar;
        // The storage display's bar over the play.
        const Box storage = Covers(RectOf(runtime, "StorageCanvas/StorageDisplay/Bar"));
        // These boxes are measured once, before any panel opens, and are used again below for the
        // full sign and the world ad panel. The names serve the messages, and "storage" is also
        // compared to leave out that entry.
        const std::vector<std::pair<const char*, Box>> hud = {
            {"money", money},
            {"diamonds", diamonds},
            {"bar", bar},
            {"shop button", shopButton},
            {"settings gear", Covers(RectOf(runtime, "JoystickCanvas/SettingsGear"))},
            {"storage", storage}};
        // Each pair is compared once, because j starts after i: six entries give 15 pairs.
        for (std::size_t i = 0; i < hud.size(); ++i) {
            EXPECT_TRUE(hud[i].second.Inside(screen)) << hud[i].first << " " << hud[i].second;
            for (std::size_t j = i + 1; j < hud.size(); ++j)
                EXPECT_FALSE(hud[i].second.Overlaps(hud[j].second))
                    << hud[i].first << " " << hud[i].second << " covers " << hud[j].first << " " << hud[j].second;
        }

        // A tap anywhere on the start screen's buttons is theirs, not the
        // joystick's area beside or under them (which would start the play).
        for (const char* control : {"Interface/ShopUI/ShopButton", "JoystickCanvas/SettingsGear"}) {
            RectTransform& rect = RectOf(runtime, control);
            const Box box = Covers(rect);
            // HandlerAt is compared with a pointer to the handler base. The address of that base
            // within the button can differ from the button's own, so the cast is made before
            // comparing.
            const auto* button =
                static_cast<Platform::PointerHandler*>(rect.GetSceneObject().GetComponent<Platform::Button>());
            // The centre and four points 15 % in from the corners. On a button 100 pixels wide the
            // outer ones lie 15 pixels from its sides, where a neighbour's area would take the tap
            // first.
            for (const glm::vec2 at : {glm::vec2(0.5f), glm::vec2(0.15f), glm::vec2(0.85f), glm::vec2(0.15f, 0.85f),
                                       glm::vec2(0.85f, 0.15f)}) {
                const glm::vec2 point = box.min + (box.max - box.min) * at;
                // Used for the message only: it names the object that was in the way. The
                // expectation itself asks which handler receives the tap.
                const SceneObject* hit = runtime.GetService<Platform::UiSystem>().Raycast(point);
                EXPECT_EQ(runtime.GetService<Platform::UiSystem>().HandlerAt(point), button)
                    << "a tap at " << point.x << ", " << point.y << " on " << control << " " << box << " goes to "
                    << (hit ? hit->Name() : "nothing");
            }
        }

        // A full storage: the sign over the tornado, large enough to read,
        // on the screen and clear of the top bar.
        SceneObject& sign = Find(runtime, "StorageCanvas/StorageDisplay/FullSign");
        StorageController* storageController = nullptr;
        // Searches from the root of the sign's own hierarchy, not the whole scene, because the
        // next area waits with a tornado of its own. This finds the controller that belongs to
        // this sign.
        for (auto* candidate : sign.GetTransform().Root().GetSceneObject().GetComponentsInChildren<StorageController>())
            storageController = candidate;
        ASSERT_TRUE(storageController);
        // The storage is filled by writing the value directly, which spares the test from playing
        // until it is full. The sign reacts during the steps that follow.
        storageController->currentCapacityValue = storageController->GetCurrentMaximumCapacity();
        stepSeconds(0.5f);
        // The measurements below mean nothing for a hidden sign, so the test stops here if it did
        // not appear.
        ASSERT_TRUE(sign.ActiveInHierarchy()) << "no sign on a full storage";
        const Box full = Covers(*sign.GetComponent<RectTransform>());
        EXPECT_TRUE(full.Inside(screen)) << "the full sign " << full;
        // A tenth of the shorter side at least: 27 pixels on 270 by 480, and 108 on 1920 by 1080.
        EXPECT_GE(full.max.y - full.min.y, 0.1f * static_cast<float>(std::min(size.x, size.y)))
            << "the full sign " << full << " is too small to read";
        // The sign is part of the storage display, so it may cover that display's own bar, but
        // nothing else.
        for (const auto& [name, box] : hud)
            if (std::string_view(name) != "storage") {
                EXPECT_FALSE(full.Overlaps(box)) << "the full sign " << full << " covers " << name << " " << box;
            }
        // The place the sign follows, projected to screen pixels so that it can be compared with
        // the sign's box.
        const glm::vec3 tornadoTop =
            Platform::Camera::Main()->WorldToScreenPoint(sign.GetComponent<SignOverTornado>()->target->Position());
        // Sideways the target only has to lie within the sign's width, since near a screen edge or
        // a control the sign need not be centred on it.
        EXPECT_TRUE(tornadoTop.x >= full.min.x && tornadoTop.x <= full.max.x)
            << "the full sign " << full << " is not over the tornado at " << tornadoTop.x;
        // The sign's lower edge may be up to a quarter of the screen's height away from the
        // target, which is 120 pixels on a screen 480 high.
        EXPECT_LT(std::abs(full.min.y - tornadoTop.y), 0.25f * static_cast<float>(size.y))
            << "the full sign " << full << " is far from the tornado's top at " << tornadoTop.y;
        // A tornado seen where a control stands leaves the sign beside the
        // control, still on the screen and off the top bar.
        auto& over = *sign.GetComponent<SignOverTornado>();
        const Platform::Handle<Platform::Transform> tornado = over.target;
        SceneObject& stand = runtime.CreateObject("StandIn");
        for (const char* control : {"Interface/ShopUI/ShopButton", "JoystickCanvas/SettingsGear"}) {
            const Box box = Covers(RectOf(runtime, control));
            const glm::vec2 middle = (box.min + box.max) * 0.5f;
            // The point lies under the control's middle, half a sign's height below its lower
            // edge, at the tornado's depth. With the edge at 400 and a sign 40 high that is 380,
            // so a sign standing right on the point would reach 420, 20 pixels into the control.
            // It has to move aside to pass.
            stand.GetTransform().SetPosition(Platform::Camera::Main()->ScreenToWorldPoint(
                {middle.x, box.min.y - 0.5f * (full.max.y - full.min.y), tornadoTop.z}));
            over.target = Platform::Handle<Platform::Transform>(&stand.GetTransform());
            // A single frame must be enough: the sign may not cover the control even briefly.
            run.Step(1, frameTime);
            const Box moved = Covers(*sign.GetComponent<RectTransform>());
            EXPECT_TRUE(moved.Inside(screen)) << "the full sign " << moved << " under " << control;
            for (const auto& [name, other] : hud)
                if (std::string_view(name) != "storage") {
                    EXPECT_FALSE(moved.Overlaps(other))
                        << "the full sign " << moved << " under " << control << " covers " << name << " " << other;
                }
        }
        over.target = tornado;
        runtime.Destroy(stand);
        // Emptying the storage must take the sign away again, which also clears the view for the
        // panels below.
        storageController->currentCapacityValue = 0;
        stepSeconds(0.5f);
        EXPECT_FALSE(sign.ActiveInHierarchy());

        // The upgrade panel at the foot, its cards inside it.
        UpgradeManager::instance->OpenUI();
        // Time for the panel to open; its box is read only after these steps.
        stepSeconds(1.0f);
        const Box upgrades = Covers(RectOf(runtime, "Interface/Upgrades/UpgradePanel"));
        EXPECT_TRUE(upgrades.Inside(screen)) << "upgrade panel " << upgrades;
        EXPECT_FALSE(upgrades.Overlaps(bar)) << "upgrade panel " << upgrades << " over the bar";
        for (Platform::Transform* card :
             Find(runtime, "Interface/Upgrades/UpgradePanel/Cards").GetTransform().Children()) {
            // Children without a rectangle have nothing to measure and are skipped.
            if (auto* rect = card->GetSceneObject().GetComponent<RectTransform>()) {
                EXPECT_TRUE(Covers(*rect).Inside(upgrades)) << "card " << Covers(*rect);
            }
        }
        // No steps follow the closing itself. It runs during the second in which the world ad
        // panel opens.
        UpgradeManager::instance->CloseUI();

        // The world ad panel on the right, clear of the counters and the shop.
        UI_WorldAdvertisement::instance->OpenWorldAdUI(*runtime.FindObjectOfType<AdPickupWorld>());
        stepSeconds(1.0f);
        const Box offer = Covers(RectOf(runtime, "Interface/WorldAdPanel/AdPanel"));
        EXPECT_TRUE(offer.Inside(screen)) << "world ad panel " << offer;
        // Compared with the boxes measured at the start, the storage bar included this time.
        for (const auto& [name, box] : hud)
            EXPECT_FALSE(offer.Overlaps(box)) << "world ad panel " << offer << " covers " << name << " " << box;
        UI_WorldAdvertisement::instance->CloseWorldAdUI();

        // The theme shop, whole.
        UI_ShopManager::instance->OpenUIShop();
        // The frame is found by its full path below the shop, so the whole window is measured and
        // not only its contents.
        stepSeconds(1.5f);
        const Box shop = Covers(RectOf(runtime, "Interface/ShopUI/Shop/Frame/ShopRoot"));
        EXPECT_TRUE(shop.Inside(screen)) << "shop " << shop;
        // Its question before a theme changes, with both answers.
        UI_ShopManager::instance->OpenApplyPanel();
        stepSeconds(1.0f);
        const Box question = Covers(RectOf(runtime, "Interface/ShopUI/Shop/Frame/ApplyRoot/ApplyPanel"));
        EXPECT_TRUE(question.Inside(screen)) << "the shop's question " << question;
        // Both answers have to lie within the question's own panel, which was itself just held
        // against the screen.
        for (const char* answer : {"Agree", "Disagree"}) {
            const Box box =
                Covers(RectOf(runtime, std::string("Interface/ShopUI/Shop/Frame/ApplyRoot/ApplyPanel/") + answer));
            EXPECT_TRUE(box.Inside(question)) << answer << " " << box;
        }
        // The question is answered before the shop is closed, and each gets a second to finish, so
        // that neither is still open when the win panel comes.
        UI_ShopManager::instance->DisagreeSelection();
        stepSeconds(1.0f);
        UI_ShopManager::instance->CloseUIShop();
        stepSeconds(1.0f);

        // The win panel with the board, once the board has slid into place.
        run.Asset<Nolvo::Cref::CrefEvent>("Cref/Events/BZ_showWinPanel").InvokeEvent();
        // About 420 frames, which covers both the win panel's appearance and the board's slide
        // after it. A shorter wait could measure the board on its way.
        stepSeconds(7.0f);
        ASSERT_TRUE(Find(runtime, "Interface/WinPanel").ActiveInHierarchy()) << "no win panel";
        // The title is measured twice: its ink for what it covers on the screen, and its rectangle
        // below for the width it is allowed.
        const Box title = Ink(fonts, LabelOf(runtime, "Interface/WinPanel/Content/Title"));
        const Box titleRect = Covers(RectOf(runtime, "Interface/WinPanel/Content/Title"));
        const Box trophy = Covers(RectOf(runtime, "Interface/WinPanel/Content/Trophy"));
        const Box board = Covers(RectOf(runtime, "Interface/Leaderboard/Frame"));
        RectTransform& nextRect = RectOf(runtime, "Interface/WinPanel/Content/NextButton");
        const Box next = Covers(nextRect);
        EXPECT_TRUE(title.Inside(screen)) << "title " << title;
        // Compares widths only, with half a pixel for rounding. Whether the title is on the screen
        // was checked just before.
        EXPECT_LE(title.max.x - title.min.x, titleRect.max.x - titleRect.min.x + 0.5f)
            << "the title runs out of its width";
        // Uses the title's ink, so the trophy and the board may reach into the empty part of its
        // rectangle but not onto the letters.
        EXPECT_FALSE(trophy.Overlaps(title)) << "trophy " << trophy << " on the title " << title;
        EXPECT_FALSE(board.Overlaps(title)) << "board " << board << " on the title " << title;
        EXPECT_TRUE(board.Inside(screen)) << "board " << board;
        EXPECT_TRUE(next.Inside(screen)) << "next area " << next;
        EXPECT_FALSE(board.Overlaps(next)) << "board " << board << " on the button " << next;
        // A row may have no Placer or a hidden one. Neither shows anything, so only visible rows
        // are held against the board.
        for (auto* row : runtime.FindObjectsOfType<Nolvo::UI::Leaderboard::LeaderBoardUser>())
            if (row->Placer && row->Placer->GetSceneObject().ActiveInHierarchy()) {
                const Box shown = Covers(*row->Placer->GetSceneObject().GetComponent<RectTransform>());
                EXPECT_TRUE(shown.Inside(board)) << "a row " << shown << " shows outside the board " << board;
            }
        // And a tap on the button reaches it.
        const glm::vec2 centre = (next.min + next.max) * 0.5f;
        // Overlap tests cannot see an invisible element lying over the button, so the tap is asked
        // for as well, as for the start screen's buttons.
        const SceneObject* hit = runtime.GetService<Platform::UiSystem>().Raycast(centre);
        EXPECT_EQ(runtime.GetService<Platform::UiSystem>().HandlerAt(centre),
                  static_cast<Platform::PointerHandler*>(nextRect.GetSceneObject().GetComponent<Platform::Button>()))
            << "a tap on the button goes to " << (hit ? hit->Name() : "nothing");

        // The debug scene's controls, used at a desktop window as much as on
        // a phone: every one on screen, none over another.
        run.LoadScene("Debug");
        run.Step(5, frameTime);
        std::vector<std::pair<std::string, Box>> controls;
        // Takes every button the runtime finds instead of a list of names, so a control added to
        // the scene is checked without a change here.
        for (const Platform::Button* button : runtime.FindObjectsOfType<Platform::Button>())
            controls.emplace_back(button->GetSceneObject().Name(),
                                  Covers(*button->GetSceneObject().GetComponent<RectTransform>()));
        // The loops below would pass on an empty list, so at least 11 controls must have been
        // found.
        EXPECT_GT(controls.size(), 10u);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(controls[i].second.Inside(screen)) << controls[i].first << " " << controls[i].second;
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i].second.Overlaps(controls[j].second))
                    << controls[i].first << " covers " << controls[j].first;
        }
    }
    // The content was mounted once for all sizes. The last run ended with the loop's body, so no
    // game is left that could still use it.
    Platform::Resources::Unmount();
}

namespace {
// Where a text of the window's own layers lands, drawn as UiPass draws it.
Box WindowInk(Brezzo::FontAtlas& fonts, std::string_view text, const Brezzo::PauseMenu::Box& box, float pixelSize,
              Platform::TextAlignment alignment = Platform::TextAlignment::Center) {
    // These layers are laid out in screen pixels already, so unlike Ink this needs no world matrix
    // and no conversion back: a size of 21.6 is simply drawn at 22.
    const Brezzo::BakedFont& font = fonts.AtSize(static_cast<int>(std::lround(pixelSize)));
    Box ink{glm::vec2(1e9f), glm::vec2(-1e9f)};
    // Quads are placed relative to the box, so its minimum is added to each. The alignment decides
    // where in the box the ink lands.
    for (const Brezzo::GlyphQuad& q : Brezzo::LayOutText(font, text, box.max - box.min, alignment))
        ink = ink.Union({box.min + q.min, box.min + q.max});
    return ink;
}
// The window's layouts have a box type of their own; this gives it the checks and the printing of
// the one above.
Box Of(const Brezzo::PauseMenu::Box& box) { return {box.min, box.max}; }
}  // namespace

// The pause menu and the settings panel the window draws over the game: at
// every size and in every language on the screen, each control in its panel
// and clear of the others, every text (and every value a row can show)
// inside its box.
TEST(InterfaceLayout, ThePauseMenuAndTheSettingsFitTheScreenAndTheirTextsTheirBoxesFromPhoneToUltraWide) {
    if (!fs::exists(fontFile)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    Brezzo::FontAtlas fonts(fontFile);
    using Brezzo::SettingsPanel;
    LevelTests::RegisterTestTypes();
    Platform::Resources::Mount(std::make_shared<const Platform::ContentLibrary>(LevelTests::GameContent()));
    // No scene is loaded: both layouts are computed from the screen size alone, and only the texts
    // come from the content.
    Platform::Runtime runtime;
    Platform::Strings& strings = Platform::Strings::Instance();
    strings.Load();
    // Stops if a language is missing or a new one has come. With none at all the loops below would
    // run zero times and pass.
    ASSERT_EQ(strings.Languages().size(), 6u);
    std::vector<std::string> languageNames;
    // The names a player can see in the language row, whatever language is in use. They serve as
    // the values of the last row below.
    for (const auto& language : strings.Languages()) languageNames.push_back(language.name);
    const glm::ivec2 screens[] = {{270, 480}, {540, 960}, {1080, 2400}, {1280, 720}, {1920, 1080}, {2560, 1080}};
    for (const auto& language : strings.Languages())
        for (const glm::ivec2 size : screens) {
            // Must come before any text is fetched, since Get, Label and the title return the text
            // of the language in use.
            ASSERT_TRUE(strings.Use(language.code));
            SCOPED_TRACE(language.code + " " + std::to_string(size.x) + " x " + std::to_string(size.y));
            const Box screen{{0, 0}, glm::vec2(size)};

            // The boxes depend on the size and not on the language, so the longest translation has
            // to fit the same button as the shortest.
            const Brezzo::PauseMenu::Layout menu = Brezzo::PauseMenu::LayOut(size);
            EXPECT_TRUE(Of(menu.panel).Inside(screen));
            const std::pair<std::string, Brezzo::PauseMenu::Box> buttons[] = {{strings.Get("resume"), menu.resume},
                                                                              {strings.Get("settings"), menu.settings},
                                                                              {strings.Get("quit"), menu.quit}};
            // Three nested checks: the button within the panel, its text within the button, and no
            // button over another.
            for (std::size_t i = 0; i < std::size(buttons); ++i) {
                EXPECT_TRUE(Of(buttons[i].second).Inside(Of(menu.panel))) << buttons[i].first;
                EXPECT_TRUE(
                    WindowInk(fonts, buttons[i].first, buttons[i].second, menu.textSize).Inside(Of(buttons[i].second)))
                    << buttons[i].first;
                for (std::size_t j = i + 1; j < std::size(buttons); ++j)
                    EXPECT_FALSE(Of(buttons[i].second).Overlaps(Of(buttons[j].second)))
                        << buttons[i].first << " and " << buttons[j].first;
            }

            const SettingsPanel::Layout panel = SettingsPanel::LayOut(size);
            EXPECT_TRUE(Of(panel.panel).Inside(screen)) << Of(panel.panel);
            // The title is drawn at 1.4 times the text size and the back button at 1.2 times, so
            // 20 gives 28 and 24. These factors must match the drawing, or the test measures a
            // size nobody sees. The title is held against the whole panel, the back text against
            // its button.
            EXPECT_TRUE(
                WindowInk(fonts, SettingsPanel::Title(), panel.title, panel.textSize * 1.4f).Inside(Of(panel.panel)));
            EXPECT_TRUE(
                WindowInk(fonts, SettingsPanel::BackText(), panel.back, panel.textSize * 1.2f).Inside(Of(panel.back)));
            // Collects everything that can be tapped, starting with the back button. The rows add
            // theirs below, and all are compared together at the end.
            std::vector<std::pair<std::string, Box>> controls = {{"back", Of(panel.back)}};
            // Every value a row can show: the widest volume and each choice.
            const std::vector<std::string> onOff = {strings.Get("on"), strings.Get("off")};
            // The lists stand in the order of SettingsPanel::Row, because the same index picks the
            // row and its values.
            const std::vector<std::string> values[] = {
                {"100 %", "0 %"},
                {"100 %", "0 %"},
                onOff,
                {strings.Get("off"), strings.Get("shadowsLow"), strings.Get("shadowsHigh")},
                {strings.Get("renderScaleAuto"), "100 %", "85 %", "70 %", "50 %"},
                onOff,
                onOff,
                languageNames};
            // A new row stops the build until its values are listed. Only the number is checked,
            // so the order remains up to whoever adds it.
            static_assert(std::size(values) == SettingsPanel::rowCount, "a row without the values it shows");
            for (std::size_t i = 0; i < SettingsPanel::rowCount; ++i) {
                const auto row = static_cast<SettingsPanel::Row>(i);
                const SettingsPanel::RowLayout& box = panel.rows[i];
                const std::string label = SettingsPanel::Label(row);
                // Labels start at the left edge of their box and values are centred, so a label
                // that is too long runs out on the right.
                EXPECT_TRUE(WindowInk(fonts, label, box.label, panel.textSize, Platform::TextAlignment::Left)
                                .Inside(Of(box.label)))
                    << label;
                for (const std::string& value : values[i])
                    EXPECT_TRUE(WindowInk(fonts, value, box.value, panel.textSize).Inside(Of(box.value)))
                        << label << " " << value;
                // Labels are not in the list of controls, so their distance from the value is
                // checked here.
                EXPECT_FALSE(Of(box.label).Overlaps(Of(box.value))) << label;
                controls.emplace_back(label, Of(box.value));
                // A row without step buttons has a down box of no width. Only rows with a real one
                // add both buttons to the comparison.
                if (box.down.max.x > box.down.min.x) {
                    controls.emplace_back(label + " -", Of(box.down));
                    controls.emplace_back(label + " +", Of(box.up));
                }
            }
            // With eight rows of at most three controls and the back button, up to 25 boxes are
            // compared pair by pair.
            for (std::size_t i = 0; i < controls.size(); ++i) {
                EXPECT_TRUE(controls[i].second.Inside(Of(panel.panel)))
                    << controls[i].first << " " << controls[i].second << " out of " << Of(panel.panel);
                for (std::size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(controls[i].second.Overlaps(controls[j].second))
                        << controls[i].first << " and " << controls[j].first;
            }
        }
}

// Every text of the shipped interface that comes from the string tables,
// in every language, at a phone's size and a desktop's: inside its label's
// rectangle, the panels it stands on opened as the game opens them.
TEST(InterfaceLayout, EveryInterfaceTextFitsItsLabelInEveryLanguage) {
    if (!fs::exists(fontFile)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    Brezzo::FontAtlas fonts(fontFile);
    LevelTests::RegisterTestTypes();
    Platform::Resources::Mount(std::make_shared<const Platform::ContentLibrary>(LevelTests::GameContent()));
    // One upright and one wide screen, since the labels' rectangles and the scale of the canvas
    // can differ between the two.
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1280, 720)}) {
        TestSupport::TempDirectory data;
        LevelTests::GameRun run(LevelTests::GameContent(), data.Path());
        Platform::Runtime& runtime = run.Runtime();
        Platform::Strings& strings = runtime.GetService<Platform::Strings>();
        runtime.GetInput().SetScreenSize(size.x, size.y);
        run.LoadScene("Logo");
        run.Step(200, frameTime);
        // The panels whose texts are keyed, opened.
        UpgradeManager::instance->OpenUI();
        UI_ShopManager::instance->OpenUIShop();
        UI_ShopManager::instance->OpenApplyPanel();
        // The panels are opened together and may cover each other. That does not matter here,
        // because each text is compared only with its own label.
        run.Step(90, frameTime);
        int checked = 0;
        for (const auto& language : strings.Languages()) {
            // The language changes while the panels are open, and no frame is stepped before the
            // labels are read, so they must show the new text at once.
            ASSERT_TRUE(strings.Use(language.code));
            for (Platform::TextLabel* label : runtime.FindObjectsOfType<Platform::TextLabel>()) {
                // A label without a key shows text that does not come from the tables, so changing
                // the language has no bearing on it.
                if (label->TextKey().empty()) continue;
                const Box ink = Ink(fonts, *label);
                const Box rect = Covers(label->GetRectTransform());
                // Width and height are compared, not position, each with half a pixel for
                // rounding. A label with no glyphs is measured by its own rectangle and so passes.
                EXPECT_LE(ink.max.x - ink.min.x, rect.max.x - rect.min.x + 0.5f)
                    << language.code << " " << size.x << "x" << size.y << ": \"" << label->Text() << "\" ("
                    << label->TextKey() << ") wider than its label";
                EXPECT_LE(ink.max.y - ink.min.y, rect.max.y - rect.min.y + 0.5f)
                    << language.code << " " << size.x << "x" << size.y << ": \"" << label->Text() << "\" ("
                    << label->TextKey() << ") taller than its label";
                ++checked;
            }
        }
        // Counted anew for each size, so a run in which no keyed label was found fails instead of
        // passing with nothing checked.
        EXPECT_GT(checked, 0);
    }
}

// Every letter of every language's texts is drawn: the shipped DejaVu font
// has it and the atlas bakes it (accents, the French ligatures, Cyrillic,
// typographic quotes and dashes), none falls back to '?'.
TEST(InterfaceLayout, EveryLetterOfEveryLanguageIsInTheFontAndItsAtlas) {
    if (!fs::exists(fontFile)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    Brezzo::FontAtlas fonts(fontFile);
    LevelTests::RegisterTestTypes();
    // Read directly and not mounted, as no game runs here. The tables are used through plain
    // pointers, so the library is kept for the whole test.
    const Platform::ContentLibrary library(LevelTests::GameContent());
    const auto tables = library.LoadAll<Platform::StringTable>("");
    ASSERT_EQ(tables.size(), 6u);
    for (const Platform::StringTable* table : tables) {
        // The language's own name is included, because the settings show it even while another
        // language is in use.
        std::vector<std::string> texts = {table->LanguageName()};
        for (const Platform::StringEntry& entry : table->Texts()) texts.push_back(entry.text);
        for (const std::string& text : texts)
            for (const char32_t letter : Brezzo::DecodeUtf8(text)) {
                // A line break only splits the text and is never drawn, so it needs no glyph.
                if (letter == U'\n') continue;
                // Holds asks whether the atlas covers the letter, HasGlyph below whether the font
                // file has it. Both are needed: a letter missing from either one cannot be drawn.
                EXPECT_TRUE(Brezzo::BakedFont::Holds(letter))
                    << table->Language() << ": U+" << std::hex << static_cast<std::uint32_t>(letter) << " of \"" << text
                    << "\" is not in the atlas";
                // The letter is printed as a number, since a char32_t cannot be written to a
                // narrow stream as a character.
                EXPECT_TRUE(fonts.HasGlyph(letter)) << table->Language() << ": U+" << std::hex
                                                    << static_cast<std::uint32_t>(letter) << " is not in the font";
            }
    }
    // The atlas draws a Cyrillic letter as itself, not as the '?' it uses
    // for what it lacks.
    const Brezzo::BakedFont& font = fonts.AtSize(32);
    // Addresses are compared, not shapes: a letter the atlas lacks yields the very entry of '?',
    // so a different address means a glyph of its own.
    EXPECT_NE(&font.For(U'Ж'), &font.For(U'?'));
    EXPECT_NE(&font.For(U'œ'), &font.For(U'?'));
    // The counterpart: a Chinese character outside the atlas does fall back to '?'. This shows
    // that the two comparisons above can tell a missing letter from a present one.
    EXPECT_EQ(&font.For(U'\u4E2D'), &font.For(U'?'));
}
