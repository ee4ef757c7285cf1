/*
 * Ties the members of the test kinds to the names that content files use for them, and registers
 * the kinds with the shared TypeRegistry. Each Describe lists the fields a file may set and the
 * methods an event may call; a member left out, such as a call counter, is unknown to the content
 * layer. The names are part of the fixtures and of the expected error messages, so renaming one
 * means changing those too.
 */
#include "tests/content/ContentTestTypes.h"

namespace ContentTest {

using Platform::FieldAttribute;

void Reward::Describe(Platform::TypeBuilder<Reward>& type) {
    type.Field("mood", &Reward::mood)
        .Field("count", &Reward::count)
        .Field("factor", &Reward::factor)
        .Field("where", &Reward::where);
}

// The attributes on Id add checks of their own: two assets with the same Id are reported, and so
// is an Id that is empty, climbs with ".." or holds a slash or backslash. The count in raised is
// not described, so a file cannot set it.
void Counter::Describe(Platform::TypeBuilder<Counter>& type) {
    type.Field("Id", &Counter::Id, FieldAttribute::UniqueKey("save"), FieldAttribute::SafeFileName())
        .Field("Value", &Counter::Value)
        .Field("Big", &Counter::Big, FieldAttribute::Label("Big amount"))
        .Method("Raise", &Counter::Raise)
        .Method("Add", &Counter::Add);
}

// The anchor has to stay listed although an asset cannot refer to a scene object. Without it, a
// file that sets it would be reported for an unknown field instead of for the forbidden reference.
void Settings::Describe(Platform::TypeBuilder<Settings>& type) {
    type.Field("verbose", &Settings::verbose)
        .Field("ads", &Settings::ads, FieldAttribute::DrawIf("verbose", true))
        .Field("counters", &Settings::counters)
        .Field("spinnerTemplate", &Settings::spinnerTemplate)
        .Field("anchor", &Settings::anchor);
}

void Mover::Describe(Platform::TypeBuilder<Mover>& type) {
    type.Field("range", &Mover::range).Method("Move", &Mover::Move);
}

// Names Mover as the base instead of repeating its range and Move here.
void FastMover::Describe(Platform::TypeBuilder<FastMover>& type) {
    type.Base<Mover>().Field("boost", &FastMover::boost);
}

void Spinner::Describe(Platform::TypeBuilder<Spinner>& type) {
    type.Field("speed", &Spinner::speed)
        .Field("tilt", &Spinner::tilt)
        .Field("tint", &Spinner::tint)
        .Field("curve", &Spinner::curve)
        .Field("weights", &Spinner::weights)
        .Field("counter", &Spinner::counter)
        .Field("pivot", &Spinner::pivot)
        .Field("partner", &Spinner::partner)
        .Field("target", &Spinner::target)
        .Field("onDone", &Spinner::onDone)
        .Method("Spin", &Spinner::Spin)
        .Method("SetSpeed", &Spinner::SetSpeed)
        .Validate([](const Spinner& spinner, Platform::ReadContext& context) {
            // Reports against the field's content name, so the problem's path ends in /speed. -1
            // is refused; 0, the default, passes.
            if (spinner.speed < 0.0f) context.FieldError("speed", "must not be negative");
        });
}

// One method for each kind of event argument: text, integer, flag, object and none at all.
void Recorder::Describe(Platform::TypeBuilder<Recorder>& type) {
    type.Method("Note", &Recorder::Note)
        .Method("Count", &Recorder::Count)
        .Method("Flag", &Recorder::Flag)
        .Method("Take", &Recorder::Take)
        .Method("Ping", &Recorder::Ping);
}

void Plain::Describe(Platform::TypeBuilder<Plain>& type) {
    type.Field("wide", &Plain::wide)
        .Field("money", &Plain::money)
        .Field("precise", &Plain::precise)
        .Field("label", &Plain::label)
        .Field("size", &Plain::size)
        .Field("rect", &Plain::rect)
        .Field("mood", &Plain::mood)
        .Field("reward", &Plain::reward)
        .Field("rewards", &Plain::rewards)
        .Field("tags", &Plain::tags);
}

// Enums and the Reward record come before the kinds that hold them. The kind of registration
// decides where a name may be used: a component such as Spinner is refused as the kind of an asset
// file.
void RegisterContentTestTypes() {
    auto& registry = Platform::TypeRegistry::Instance();
    registry.RegisterEnum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Sleepy", Mood::Sleepy}});
    registry.RegisterFlags<AdKinds>("AdKinds", {{"None", AdKinds::None},
                                                {"Banner", AdKinds::Banner},
                                                {"Interstitial", AdKinds::Interstitial},
                                                {"Rewarded", AdKinds::Rewarded},
                                                {"All", AdKinds::All}});
    registry.RegisterRecord<Reward>("Reward", &Reward::Describe);
    registry.RegisterAsset<Counter>("Counter", &Counter::Describe);
    registry.RegisterComponent<Mover>("Mover", &Mover::Describe);
    registry.RegisterComponent<FastMover>("FastMover", &FastMover::Describe);
    registry.RegisterComponent<Spinner>("Spinner", &Spinner::Describe);
    registry.RegisterComponent<Recorder>("Recorder", &Recorder::Describe);
    registry.RegisterComponent<Plain>("Plain", &Plain::Describe);
    registry.RegisterAsset<Settings>("Settings", &Settings::Describe);
}

// "basic" gives the source folder followed by /tests/content/fixtures/basic, with no slash at the
// end.
std::string FixturePath(const std::string& name) {
    return std::string(BREZZO_SOURCE_DIR) + "/tests/content/fixtures/" + name;
}

}  // namespace ContentTest
