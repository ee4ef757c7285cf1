/*
 * Checks the lifetime of services that a Runtime makes on first request and then owns. The test
 * services write to a shared journal from their destructors, so the order of teardown can be read
 * once the Runtime is gone: scene objects first, then services, newest first. A second test shows
 * that another Runtime starts with fresh services.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"

using namespace Platform;
using Journal = std::vector<std::string>;

namespace {
// A service that notes its own end in a journal the test hands it.
struct Noting {
    ~Noting() {
        // The journal stays null when a test hands none over, as in the second test, and the
        // destructor then notes nothing.
        if (journal) journal->push_back(name + " gone");
    }
    std::shared_ptr<Journal> journal;
    std::string name;
};

struct Registry : Noting {
    explicit Registry(Runtime& runtime) : owner(&runtime) {}
    Runtime* owner;
    int uses = 0;
};

struct Counter : Noting {
    explicit Counter(Runtime&) {}
};

// Uses a service while the runtime tears its scene down.
class ServiceUser : public Behaviour {
public:
    void OnDestroy() override {
        // This works only while services outlive scene objects, which is why "OnDestroy" must come
        // before both "gone" entries.
        Registry& registry = GetSceneObject().GetRuntime().GetService<Registry>();
        ++registry.uses;
        registry.journal->push_back("OnDestroy");
    }
};
}  // namespace

TEST(Services, AreMadeOnceAndOutliveTheSceneTeardownNewestFirst) {
    auto journal = std::make_shared<Journal>();
    {
        // The inner block ends the Runtime before the journal is read.
        Runtime runtime;
        Registry& registry = runtime.GetService<Registry>();
        EXPECT_EQ(registry.owner, &runtime);
        EXPECT_EQ(&runtime.GetService<Registry>(), &registry);
        registry.journal = journal;
        registry.name = "Registry";
        Counter& counter = runtime.GetService<Counter>();
        counter.journal = journal;
        counter.name = "Counter";
        runtime.CreateObject("user").AddComponent<ServiceUser>();
    }
    const Journal expected = {"OnDestroy", "Counter gone", "Registry gone"};
    EXPECT_EQ(*journal, expected);
}

TEST(Services, AreNotSharedBetweenRuntimes) {
    {
        Runtime first;
        first.GetService<Registry>().uses = 5;
    }
    Runtime second;
    EXPECT_EQ(second.GetService<Registry>().uses, 0);
}
