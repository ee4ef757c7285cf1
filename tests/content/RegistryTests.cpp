/*
 * Checks how types enter the registry: repeated registration, conflicting names, bases and nested
 * records. The registry is shared by the whole process, so what one test registers stays for the
 * next. The order of tests therefore matters: Lonely must still be unknown when the conflict test
 * looks for it, and when Orphan is first registered.
 */
#include <gtest/gtest.h>

#include "platform/content/TypeBuilder.h"
#include "platform/runtime/MethodRegistry.h"
#include "tests/content/ContentTestTypes.h"

using namespace Platform;

namespace ContentTest {
namespace {

class Lonely : public Behaviour {
public:
    int hits = 0;
    void Hit() { ++hits; }
};
// Adds nothing of its own, so a method found on it must come from Lonely.
class Orphan : public Lonely {};
struct Inner {
    int depth = 0;
    // Lets the registry describe Inner when a field of that type is registered, without a separate
    // call.
    static void Describe(TypeBuilder<Inner>& type) { type.Field("depth", &Inner::depth); }
};
class Holder : public Component {
public:
    Inner inner;
};
class Twice : public Behaviour {
public:
    int a = 0;
};

TEST(TypeRegistryTest, RegisteringAgainUnderTheSameNameIsHarmless) {
    RegisterContentTestTypes();
    const TypeInfo* before = TypeRegistry::Instance().Find("Spinner");
    RegisterContentTestTypes();
    EXPECT_EQ(TypeRegistry::Instance().Find("Spinner"), before);
    EXPECT_EQ(before->fields.size(), 10u) << "the describe function ran once";
}

TEST(TypeRegistryTest, ConflictingNamesAreRefused) {
    RegisterContentTestTypes();
    auto& registry = TypeRegistry::Instance();
    // The two halves of the rule: one type cannot take a second name, and one name cannot serve a
    // second type.
    EXPECT_THROW(registry.RegisterComponent<Spinner>("OtherSpinner"), std::logic_error);
    EXPECT_THROW(registry.RegisterComponent<Lonely>("Spinner"), std::logic_error);
    EXPECT_EQ(registry.Find<Lonely>(), nullptr) << "a refused registration leaves nothing behind";
    EXPECT_THROW(registry.RegisterComponent<Twice>(
                     "Twice", [](TypeBuilder<Twice>& type) { type.Field("a", &Twice::a).Field("a", &Twice::a); }),
                 std::logic_error);
}

TEST(TypeRegistryTest, BaseMustBeRegisteredFirst) {
    auto& registry = TypeRegistry::Instance();
    // The same registration succeeds below once Lonely is known, so only the missing base can be
    // the cause here.
    EXPECT_THROW(registry.RegisterComponent<Orphan>("Orphan", [](TypeBuilder<Orphan>& type) { type.Base<Lonely>(); }),
                 std::logic_error);
    registry.RegisterComponent<Lonely>("Lonely", [](TypeBuilder<Lonely>& type) { type.Method("Hit", &Lonely::Hit); });
    registry.RegisterComponent<Orphan>("Orphan", [](TypeBuilder<Orphan>& type) { type.Base<Lonely>(); });
    EXPECT_NE(MethodRegistry::Instance().Find(typeid(Orphan), "Hit"), nullptr) << "Invoke finds the base's method";
    EXPECT_TRUE(registry.Find<Orphan>()->Extends(*registry.Find<Lonely>()));
    EXPECT_TRUE(registry.Find<Orphan>()->DerivesFrom(*registry.Find<Behaviour>()));
    EXPECT_FALSE(registry.Find<Lonely>()->DerivesFrom(*registry.Find<Orphan>()));
    EXPECT_EQ(registry.Find<Orphan>()->FindMethod("Hit")->name, "Hit");
}

TEST(TypeRegistryTest, RecordsRegisterOnFirstUseAndMayBeNamedLater) {
    auto& registry = TypeRegistry::Instance();
    registry.RegisterComponent<Holder>("Holder",
                                       [](TypeBuilder<Holder>& type) { type.Field("inner", &Holder::inner); });
    // Registering Holder's field was enough to register Inner as a record.
    ASSERT_NE(registry.Find<Inner>(), nullptr);
    EXPECT_EQ(registry.Find<Inner>()->category, TypeCategory::Record);
    // Gives the existing entry its name, so lookup by name and by type reach the same TypeInfo.
    // Once named, it refuses another name.
    registry.RegisterRecord<Inner>("Inner", &Inner::Describe);
    EXPECT_EQ(registry.Find("Inner"), registry.Find<Inner>());
    EXPECT_THROW(registry.RegisterRecord<Inner>("Renamed", &Inner::Describe), std::logic_error);
}

}  // namespace
}  // namespace ContentTest
