/*
 * Checks that the runtime's searches by component type return the same pointers in the same order
 * as a plain walk over the scenes. One test makes 3000 random changes and compares both ways of
 * searching after each of them. Two smaller tests pin down when a destroyed object stops being
 * found: at once, at the end of the frame, or only after its teardown hooks have run.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"

using namespace Platform;

namespace {

// Special derives from Marker, so a search for Marker has to return both kinds. Other is unrelated
// to them.
class Marker : public Component {};
class Special : public Marker {};
class Other : public Component {};

// Searches a destroyed object's kind from its own OnDestroy, when the
// teardown is still under way.
class SearchOnDestroy : public Behaviour {
public:
    // Holds a reference to the test's list, which must therefore outlive the Runtime that owns
    // this component.
    explicit SearchOnDestroy(std::vector<std::string>& seen) : _seen(seen) {}
    void OnDestroy() override {
        // Includes inactive objects, so the result does not depend on whether the teardown has
        // already switched the tree off.
        for (const Marker* marker : GetSceneObject().GetRuntime().FindObjectsOfType<Marker>(true))
            _seen.push_back(marker->Name());
    }

private:
    std::vector<std::string>& _seen;
};

template <class T>
std::vector<std::string> Names(const std::vector<T*>& found) {
    std::vector<std::string> names;
    for (const T* component : found) names.push_back(component->Name());
    return names;
}

// An object's components of kind T, found by casting each.
template <class T>
std::vector<T*> Cast(const SceneObject& object) {
    // dynamic_cast also matches derived classes, and the result keeps the order of Components().
    // Both are part of what the index must reproduce.
    std::vector<T*> found;
    for (const auto& component : object.Components())
        if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    return found;
}

// What a search by kind finds when it walks the scenes itself, root by root,
// casting every component.
template <class T>
std::vector<T*> Walked(Runtime& runtime, bool includeInactive) {
    std::vector<T*> found;
    // Sets the reference order: the active scene before the kept one, roots in scene order, and
    // each tree as VisitHierarchy goes through it.
    for (Scene* scene : {&runtime.ActiveScene(), &runtime.KeptScene()})
        for (SceneObject* root : scene->RootObjects())
            root->VisitHierarchy(includeInactive, [&](const SceneObject& object) {
                for (T* component : Cast<T>(object)) found.push_back(component);
                return true;
            });
    return found;
}

}  // namespace

// Random changes of every sort the hierarchy knows, each followed by a
// search of every kind: the index must find what a walk finds, in its order.
TEST(ComponentIndex, FindsWhatAWalkFindsInTheSameOrderThroughRandomChanges) {
    Runtime runtime;
    // The only scene in the build, hence index 0 in LoadScene below. Its object never enters the
    // objects list, so no change picks it directly, yet the searches must still find it.
    runtime.AddSceneToBuild("next", [](Runtime& r, Scene&) { r.CreateObject("loaded").AddComponent<Marker>(); });
    // The fixed seed repeats the same run with a given standard library, so a reported change
    // number can be reproduced.
    std::mt19937 random(7);
    // Returns 0 to count - 1. count must be at least 1, or the range would be invalid.
    auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    // Handles and not pointers, because objects die through destruction and scene loads. A handle
    // to a dead object tests false, and anyObject drops it before picking.
    std::vector<Handle<SceneObject>> objects;
    auto anyObject = [&]() -> SceneObject* {
        std::erase_if(objects, [](const Handle<SceneObject>& object) { return !object; });
        return objects.empty() ? nullptr
                               : objects[static_cast<std::size_t>(pick(static_cast<int>(objects.size())))].Get();
    };
    int made = 0;
    for (int change = 0; change < 3000; ++change) {
        SceneObject* object = anyObject();
        // Mostly growth, so that the trees grow deep and wide.
        const int what = object ? pick(15) : 0;
        // pick(15) gives 0 to 14, and 11 to 14 fold into 0, so five draws in fifteen create an
        // object. With no live object the choice is always 0, so the other cases can use the
        // pointer unchecked.
        switch (what > 10 ? 0 : what) {
            case 0: {
                SceneObject* parent = pick(3) == 0 ? nullptr : object;
                objects.emplace_back(
                    runtime.CreateObject("o" + std::to_string(made++), parent ? &parent->GetTransform() : nullptr));
                break;
            }
            case 1: object->AddComponent<Marker>(); break;
            case 2: object->AddComponent<Special>(); break;
            case 3: object->AddComponent<Other>(); break;
            case 4: {
                // Cannot be null, since object is still alive and in the list. It may be object
                // itself, which the next line rules out along with its descendants, as either
                // would close a cycle.
                SceneObject* parent = anyObject();
                if (parent != object && !parent->GetTransform().IsChildOf(object->GetTransform()))
                    object->GetTransform().SetParent(pick(4) == 0 ? nullptr : &parent->GetTransform());
                break;
            }
            case 5: object->GetTransform().SetSiblingIndex(pick(4)); break;
            case 6: object->SetActive(!object->ActiveSelf()); break;
            case 7:
                // The component at index 0 is never destroyed here. With three components, pick(2)
                // gives 0 or 1, which selects index 1 or 2.
                if (object->Components().size() > 1)
                    runtime.DestroyImmediate(
                        *object->Components()[1 + static_cast<std::size_t>(
                                                      pick(static_cast<int>(object->Components().size()) - 1))]);
                break;
            case 8:
                // Destroys in one draw of three, so trees can still grow. Destroy leaves the
                // object findable until a later step, while DestroyImmediate removes it before the
                // searches below.
                if (pick(3) == 0) (pick(2) ? runtime.Destroy(*object) : runtime.DestroyImmediate(*object));
                break;
            case 9:
                if (pick(3) == 0) runtime.KeepAcrossSceneLoads(*object);
                break;
            case 10:
                // Happens about once in 300 changes, some ten times in the run. More frequent
                // loads would keep clearing the trees before they grew.
                if (pick(20) == 0) {
                    runtime.LoadScene(0);
                } else {
                    runtime.Step(1.0f / 60.0f);
                }
                break;
        }

        // Compares pointers, so identity and order both count. ASSERT stops at the first
        // difference, and the printed change number tells which mutation caused it.
        for (const bool inactive : {false, true}) {
            const std::vector<Marker*> markers = Walked<Marker>(runtime, inactive);
            ASSERT_EQ(runtime.FindObjectsOfType<Marker>(inactive), markers) << "change " << change;
            // The single search must return the first element of the full list, or null when that
            // list is empty.
            ASSERT_EQ(runtime.FindObjectOfType<Marker>(inactive), markers.empty() ? nullptr : markers.front());
            ASSERT_EQ(runtime.FindObjectsOfType<Special>(inactive), Walked<Special>(runtime, inactive))
                << "change " << change;
            ASSERT_EQ(runtime.FindObjectsOfType<Transform>(inactive), Walked<Transform>(runtime, inactive))
                << "change " << change;
        }
        if (SceneObject* looked = anyObject()) {
            ASSERT_EQ(looked->GetComponents<Marker>(), Cast<Marker>(*looked)) << "change " << change;
            ASSERT_EQ(looked->GetComponents<Special>(), Cast<Special>(*looked)) << "change " << change;
        }
        // A kind first looked for late is filled from what already lives.
        if (change >= 1500) {
            // Other components have been added and destroyed for 1500 changes before the first
            // search for them.
            ASSERT_EQ(runtime.FindObjectsOfType<Other>(true), Walked<Other>(runtime, true)) << "change " << change;
            if (SceneObject* looked = anyObject()) {
                const std::vector<Other*> others = Cast<Other>(*looked);
                ASSERT_EQ(looked->GetComponent<Other>(), others.empty() ? nullptr : others.front())
                    << "change " << change;
            }
        }
    }
}

TEST(ComponentIndex, AnObjectDestroyedAtTheEndOfTheFrameIsFoundUntilThenAndOneDestroyedNowIsNot) {
    Runtime runtime;
    SceneObject& later = runtime.CreateObject("later");
    later.AddComponent<Marker>();
    SceneObject& now = runtime.CreateObject("now");
    now.AddComponent<Special>();
    ASSERT_EQ(Names(runtime.FindObjectsOfType<Marker>()), (std::vector<std::string>{"later", "now"}));

    runtime.Destroy(later);
    runtime.DestroyImmediate(now);
    EXPECT_EQ(Names(runtime.FindObjectsOfType<Marker>()), (std::vector<std::string>{"later"}));
    // A step of zero seconds is enough to carry out the deferred destruction.
    runtime.Step(0.0f);
    EXPECT_TRUE(runtime.FindObjectsOfType<Marker>().empty());
    EXPECT_EQ(runtime.FindObjectOfType<Marker>(), nullptr);
}

TEST(ComponentIndex, AHookOfATeardownStillFindsTheTreeBeingTornDown) {
    std::vector<std::string> seen;
    Runtime runtime;
    SceneObject& parent = runtime.CreateObject("parent");
    parent.AddComponent<SearchOnDestroy>(seen);
    runtime.CreateObject("child", &parent.GetTransform()).AddComponent<Marker>();
    // Lies outside the destroyed tree, so it must show up both in the search made from the hook
    // and in the one after it.
    runtime.CreateObject("bystander").AddComponent<Marker>();

    runtime.DestroyImmediate(parent);
    // The child is still found because the parent's OnDestroy runs before the child leaves the
    // index.
    EXPECT_EQ(seen, (std::vector<std::string>{"child", "bystander"}));
    EXPECT_EQ(Names(runtime.FindObjectsOfType<Marker>()), (std::vector<std::string>{"bystander"}));
}
