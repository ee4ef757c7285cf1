/*
 * Runs the listener components inside a runtime and watches what they do: how often their
 * callbacks run and which text they leave in a label. A test sets up variables, attaches listeners
 * to them and steps one frame so that they start; later changes to a variable reach its listeners
 * at once, without another frame. The fixture's run counter is shared by its listeners, so the
 * expected numbers are sums over them, and it is zeroed where a test begins a new count.
 */
#include "tests/cref/CrefFixture.h"

#include "framework/cref/CrefBOOL.h"
#include "framework/cref/CrefEvent.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefListener.h"
#include "framework/cref/CrefMoneyTextUpdater.h"
#include "framework/cref/CrefTextUpdater.h"
#include "framework/cref/CrefTypes.h"
#include "framework/cref/CrefULONG.h"
#include "framework/cref/CrefValueResetter.h"
#include "framework/cref/LevelNumberListener.h"

#include "platform/content/TypeRegistry.h"
#include "platform/ui/TextLabel.h"

#include <gtest/gtest.h>

using namespace Nolvo::Cref;
using namespace Nolvo::Cref::Helper;

namespace {

class CrefPresenters : public testing::Test {
protected:
    // Makes the listener's object with its fields set before it wakes, as
    // the level data does, and counts the runs of its callbacks.
    template <class Listener = CrefListener>
    Listener& MakeListener(CrefBase& variable, bool stopListenOnDisable = true) {
        // Holds back the component's waking until the function returns, so that cref and
        // stopListenOnDisable are already set by then.
        Platform::Runtime::ConstructionScope scope(_runtime);
        auto& listener = _runtime.CreateObject("Listener").AddComponent<Listener>();
        listener.cref = &variable;
        listener.stopListenOnDisable = stopListenOnDisable;
        listener.OnValueChangeUEvent.AddListener([this] { ++_runs; });
        return listener;
    }

    void Frame() { _runtime.Step(0.02f); }

    Platform::Runtime _runtime;
    int _runs = 0;
};

// Sets a presenter's private label the way the level data does: through the
// field registration.
template <class Presenter>
void SetLabel(Presenter& presenter, Platform::TextLabel& label) {
    // Registration has to come first, since Find looks the presenter up by its type. One test
    // calls this helper three times, so registering again must do no harm.
    RegisterCrefTypes();
    const Platform::TypeInfo* info = Platform::TypeRegistry::Instance().Find<Presenter>();
    void* self = info->self(presenter);
    const Platform::FieldInfo* field = info->FindField("_text", self);
    // A failed assertion here only returns from this helper; the calling test runs on with the
    // label not attached.
    ASSERT_NE(field, nullptr);
    std::vector<Platform::ContentProblem> problems;
    Platform::ReadContext context(nullptr, "scene.json", problems);
    // The text "label" read below is a local id, and this table resolves it to the given label.
    const Platform::LocalIds locals = {{"label", &label}};
    context.SetLocals(&locals);
    field->access->Read("label", self, context);
    ASSERT_TRUE(problems.empty());
}

}  // namespace

TEST_F(CrefPresenters, AListenerShowsTheValueBeforeItsFirstFrameButNotForEvents) {
    CrefINT level;
    CrefEvent win;
    MakeListener(level);
    MakeListener(win);
    // Creating the listeners runs no callback yet; that waits for the first frame.
    EXPECT_EQ(_runs, 0);
    Frame();
    EXPECT_EQ(_runs, 1) << "only the value listener runs at start";
    win.InvokeEvent();
    win.OnValueChange();
    level.SetValue(3);
    // One run from the start, then one each from InvokeEvent, OnValueChange and SetValue: 1 + 3 =
    // 4.
    EXPECT_EQ(_runs, 4);
}

TEST_F(CrefPresenters, DisablingStopsListeningOnlyWhenAsked) {
    CrefINT level;
    auto& stopping = MakeListener(level, true);
    auto& staying = MakeListener(level, false);
    Frame();
    // Drops the runs both listeners made on starting.
    _runs = 0;

    stopping.SetEnabled(false);
    staying.SetEnabled(false);
    level.SetValue(1);
    EXPECT_EQ(_runs, 1) << "only the listener that keeps listening while disabled runs";

    _runs = 0;
    stopping.SetEnabled(true);
    staying.SetEnabled(true);
    EXPECT_EQ(_runs, 0) << "re-enabling subscribes without running the callbacks";
    // If enabling added a subscription without regard to an existing one, they would pile up here.
    // The staying listener is the harder case, because disabling does not end its subscription.
    // Any duplicate would push the next count above 2.
    for (int i = 0; i < 5; ++i) {
        stopping.SetEnabled(false);
        stopping.SetEnabled(true);
        staying.SetEnabled(false);
        staying.SetEnabled(true);
    }
    level.SetValue(2);
    EXPECT_EQ(_runs, 2) << "each listener is subscribed exactly once";

    // Destruction has to end both subscriptions, including that of the listener which goes on
    // listening while disabled, so the later change leaves the count at 2.
    _runtime.DestroyImmediate(stopping.GetSceneObject());
    _runtime.DestroyImmediate(staying.GetSceneObject());
    Frame();
    level.SetValue(3);
    EXPECT_EQ(_runs, 2);
}

TEST_F(CrefPresenters, TextUpdatersWriteTheTextForms) {
    CrefBOOL owned;
    CrefEvent win;
    win.Id = "BZ_showWinPanel";
    CrefULONG money;
    money.SetValue(1500);
    auto& flag = MakeListener<CrefTextUpdater>(owned);
    auto& event = MakeListener<CrefTextUpdater>(win);
    auto& cash = MakeListener<CrefMoneyTextUpdater>(money);
    auto& flagLabel = _runtime.CreateObject("FlagLabel").AddComponent<Platform::TextLabel>();
    auto& eventLabel = _runtime.CreateObject("EventLabel").AddComponent<Platform::TextLabel>();
    auto& cashLabel = _runtime.CreateObject("CashLabel").AddComponent<Platform::TextLabel>();
    // The labels are attached before the first frame, because the starting text is written then.
    SetLabel(flag, flagLabel);
    SetLabel(event, eventLabel);
    SetLabel(cash, cashLabel);
    Frame();
    EXPECT_EQ(flagLabel.Text(), "False");
    // An event listener does not run at start, so its label stays empty until InvokeEvent.
    EXPECT_EQ(eventLabel.Text(), "");
    EXPECT_EQ(cashLabel.Text(), "1.50 K");

    owned.SetValue(true);
    win.InvokeEvent();
    money.SetValue(999);
    EXPECT_EQ(flagLabel.Text(), "True");
    EXPECT_EQ(eventLabel.Text(), "Event: BZ_showWinPanel");
    EXPECT_EQ(cashLabel.Text(), "999");
}

TEST_F(CrefPresenters, AMoneyTextOnAnotherKindLeavesTheLabelAlone) {
    LogCapture log;
    CrefINT level;
    auto& money = MakeListener<CrefMoneyTextUpdater>(level);
    auto& label = _runtime.CreateObject("Label").AddComponent<Platform::TextLabel>();
    label.SetText("0");
    SetLabel(money, label);
    Frame();
    level.SetValue(5);
    EXPECT_EQ(label.Text(), "0");
    // The start and the change both run the callbacks, yet the label is not written, and the two
    // attempts give one warning between them.
    EXPECT_EQ(_runs, 2);
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(CrefPresenters, LevelNumberShowsTheIndexPlusOne) {
    CrefINT index;
    index.SetValue(41);
    auto& number = _runtime.CreateObject("Number").AddComponent<Nolvo::Helper::LevelNumberListener>();
    auto& label = _runtime.CreateObject("Label").AddComponent<Platform::TextLabel>();
    number.levelNumber = &index;
    SetLabel(number, label);
    // Called directly, with no frame stepped: index 41 is shown as 42.
    number.UpdateText();
    EXPECT_EQ(label.Text(), "42");
}

TEST_F(CrefPresenters, TheResetterResetsAtStartOrAtCreation) {
    CrefINT score;
    score.SetDefaultValue(0);
    score.SetValue(70);
    CrefULONG other;
    other.SetDefaultValue(9);
    {
        // Both components wake when this scope closes, which is why resetOnStart is set inside it.
        // The one with resetOnStart off has reset its variable to 9 by then, while the other
        // leaves 70 in place until the first frame.
        Platform::Runtime::ConstructionScope scope(_runtime);
        auto& atStart = _runtime.CreateObject("AtStart").AddComponent<CrefValueResetter>();
        atStart.crefToReset = {&score};
        auto& atCreation = _runtime.CreateObject("AtCreation").AddComponent<CrefValueResetter>();
        atCreation.crefToReset = {&other};
        atCreation.resetOnStart = false;
    }
    EXPECT_EQ(score.Value(), 70);
    EXPECT_EQ(other.Value(), 9u);
    Frame();
    EXPECT_EQ(score.Value(), 0);
}
