/*
 * Checks event handlers, the Java bridge, build settings, start-up hooks and the social SDK
 * through their public calls. Tests that need a runtime use the ServiceTest fixture and its data
 * folder, and call Advance to let delayed work finish. The event and hook tests do without it, so
 * the hook test sets the default logger and resets it itself. Failures are checked by their
 * message as well as their type, which makes the wording part of what these tests hold fixed.
 */
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ServiceFixture.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/Event.h"
#include "platform/services/JavaBridge.h"
#include "platform/services/SocialSdk.h"
#include "platform/services/StartupHooks.h"

namespace {

using namespace ServiceTesting;
using namespace Platform::Services;

TEST(ServiceEvent, ResubscribingAfterUnsubscribingLeavesOneHandler) {
    Event<int> event;
    int calls = 0;
    for (int i = 0; i < 3; ++i) {
        // The first pass takes off a handler that was never added, so Unsubscribe has to accept an
        // unknown key. Each pass builds a new key and a new lambda; the handler is found by the
        // key's owner and name. Were it not found, three handlers would stay and calls would be 3.
        event.Unsubscribe({nullptr, "h"});
        event.Subscribe({nullptr, "h"}, [&](int) { ++calls; });
    }
    event.Raise(1);
    EXPECT_EQ(calls, 1);
}

TEST(ServiceEvent, AHandlerTakenOffDuringARaiseIsNotCalled) {
    Event<> event;
    std::vector<std::string> calls;
    // This handler changes the list while Raise is walking it. "second" is removed before its turn
    // and must be skipped; "third" is added too late for this raise and would first run at the
    // next one. That leaves "first" alone.
    event.Subscribe({nullptr, "first"}, [&] {
        calls.push_back("first");
        event.Unsubscribe({nullptr, "second"});
        event.Subscribe({nullptr, "third"}, [&] { calls.push_back("third"); });
    });
    event.Subscribe({nullptr, "second"}, [&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

// Each runtime has a bridge of its own, with no class registered.
using JavaBridgeTest = ServiceTest;

TEST_F(JavaBridgeTest, OnTheDesktopEveryClassIsMissing) {
    try {
        // The constructor itself looks the class up, so a missing class shows here and not at the
        // first call.
        JavaClass handle("com.example.Missing");
        FAIL() << "no exception";
    } catch (const JavaException& error) {
        EXPECT_STREQ(error.what(), "java.lang.ClassNotFoundException: Java class not found: com.example.Missing");
    }
    // Even a class every Java runtime has is missing, because the bridge knows just what was
    // registered with it.
    EXPECT_THROW(JavaObject("java.lang.Integer", {JavaValue(5)}), JavaException);
}

TEST_F(JavaBridgeTest, RegisteredClassesAnswerTheirStaticMethods) {
    JavaClassDefinition settings;
    std::vector<std::string> received;
    // The answer is the argument count. The vector of strings must arrive as one argument holding
    // a list, so {"LDU"} gives 1 and the list is read from arguments[0].
    settings.staticMethods["setDataProcessingOptions"] = [&](std::span<const JavaValue> arguments) {
        received = std::get<std::vector<std::string>>(arguments[0]);
        return JavaValue(static_cast<std::int32_t>(arguments.size()));
    };
    // Registration comes before the handle is made, since making a handle for an unknown class
    // throws.
    JavaBridge::Instance().RegisterClass("com.example.Settings", std::move(settings));
    JavaClass handle("com.example.Settings");
    EXPECT_EQ(std::get<std::int32_t>(handle.CallStatic("setDataProcessingOptions", std::vector<std::string>{"LDU"})),
              1);
    EXPECT_EQ(received, std::vector<std::string>{"LDU"});
    EXPECT_THROW(handle.CallStatic("missing"), JavaException);
    handle.Dispose();
    // The disposed handle must throw before it reaches the lambda, which would read arguments[0]
    // of an empty list.
    EXPECT_THROW(handle.CallStatic("setDataProcessingOptions"), JavaException);
}

class BuildSettingsTest : public ServiceTest {
protected:
    // The stream is a temporary, closed at the end of its statement, so the text is on disk before
    // the path is returned. Each call overwrites the same file.
    std::filesystem::path Write(const std::string& text) {
        const auto path = dataDirectory / "build_settings.json";
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(BuildSettingsTest, NestedObjectsGiveDottedKeys) {
    const auto settings =
        BuildSettings::LoadFile(Write(R"({"sdk": {"key": "abc", "deeper": {"name": "x"}}, "top": "t"})"));
    EXPECT_EQ(settings.Get("sdk.key"), "abc");
    EXPECT_EQ(settings.Get("sdk.deeper.name"), "x");
    EXPECT_EQ(settings.Find("top"), "t");
    // "sdk" names an object and not a text, so it has no value of its own; its texts are reached
    // by the dotted keys alone.
    EXPECT_EQ(settings.Find("sdk"), std::nullopt);
}

TEST_F(BuildSettingsTest, BadFilesAreErrorsNamingTheFileAndNeverAValue) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The parser would quote the text it stopped in: a key left unterminated,
    // or holding a stray control character or escape, must not show.
    const Case cases[] = {
        {"{\"sdk\": ", "not valid JSON"},
        {"[1, 2]", "must be a JSON object"},
        {R"({"sdk": {"key": 42}})", "\"sdk.key\" must be a text or an object, not number"},
        {R"({"sdk": {"key": "hidden-value)", "missing closing quote"},
        {"{\"sdk\": {\"key\": \"hidden-value\x01\"}}", "control character"},
        {R"({"sdk": {"key": "hidden-value\q"}})", "after backslash"},
        {R"({"sdk": {"key": "hidden-value" x}})", "invalid literal"},
    };
    for (const Case& c : cases) {
        const auto path = Write(c.text);
        try {
            BuildSettings::LoadFile(path);
            ADD_FAILURE() << c.text;
        } catch (const BuildSettingsError& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find(path.string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            // Searching for the first word is stricter than searching for the whole value: a
            // message quoting a cut-off part would be caught too.
            EXPECT_EQ(what.find("hidden"), std::string::npos) << what;
        }
    }
    EXPECT_THROW(BuildSettings::LoadFile(dataDirectory / "absent.json"), BuildSettingsError);

    const auto settings = BuildSettings::LoadFile(Write(R"({"sdk": {"key": "hidden-value"}})"));
    try {
        settings.Get("sdk.other");
        ADD_FAILURE();
    } catch (const BuildSettingsError& error) {
        // Where Find answers nullopt for an absent key, Get throws. The message names the key
        // asked for and shows no value that sits beside it.
        EXPECT_NE(std::string(error.what()).find("\"sdk.other\" is missing"), std::string::npos);
        EXPECT_EQ(std::string(error.what()).find("hidden-value"), std::string::npos);
    }
}

TEST(StartupHooksTest, HooksRunByOrderAndAFailingOneDoesNotStopTheRest) {
    // The logger keeps a pointer to this capture, so the default logger is reset at the end,
    // before the capture goes out of scope.
    ServiceTesting::LogCapture capture;
    Platform::Log::SetDefaultLogger(std::make_shared<Platform::Logger>(&capture));
    std::vector<std::string> ran;
    // Added first but with order 7, this hook must run last. The broken and the early hook share
    // order 5, so whichever of them goes first, the exception may not keep the others from
    // running.
    StartupHooks::Add(StartupPhase::AfterFirstSceneLoad, 7, "test.late", [&] { ran.push_back("late"); });
    StartupHooks::Add(StartupPhase::AfterFirstSceneLoad, 5, "test.broken", [] { throw std::runtime_error("boom"); });
    StartupHooks::Add(StartupPhase::AfterFirstSceneLoad, 5, "test.early", [&] { ran.push_back("early"); });
    // Running another phase must leave these hooks untouched.
    StartupHooks::Run(StartupPhase::BeforeFirstSceneLoad);
    EXPECT_TRUE(ran.empty());
    StartupHooks::Run(StartupPhase::AfterFirstSceneLoad);
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "late"}));
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].second, "Start-up hook test.broken failed: boom");
    Platform::Log::SetDefaultLogger(nullptr);
}

// Each runtime starts a fresh SDK.
using SocialSdkTest = ServiceTest;

TEST_F(SocialSdkTest, InitialisesLaterAndCountsActivations) {
    SocialSdk& sdk = SocialSdk::Instance();
    bool done = false;
    sdk.ActivateApp();  // ignored before it is initialised
    sdk.Init([&] { done = true; });
    // Init returns before the start is complete; the callback comes as time advances. The count of
    // 1 further down shows that the call made before Init was not kept for later.
    EXPECT_FALSE(done);
    Advance(0.3);
    EXPECT_TRUE(done);
    EXPECT_TRUE(sdk.IsInitialized());
    sdk.ActivateApp();
    EXPECT_EQ(sdk.ActivateAppCount(), 1);
}

TEST_F(SocialSdkTest, AFailedStartStillCompletes) {
    SocialSdk& sdk = SocialSdk::Instance();
    // The options are set before Init so that this start uses them. The callback means that the
    // start has ended, not that it succeeded; IsInitialized tells the two apart.
    sdk.Options() = SocialSdkOptions{0.1, true, false};
    bool done = false;
    sdk.Init([&] { done = true; });
    Advance(0.2);
    EXPECT_TRUE(done);
    EXPECT_FALSE(sdk.IsInitialized());
}

}  // namespace
