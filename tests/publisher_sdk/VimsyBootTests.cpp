/*
 * Boots the SDK through its two hooks and checks the state and the log lines they leave.
 * UseResources mounts a content folder; AfterAssembliesLoaded then looks the settings up and
 * installs the SDK's logger, AfterSceneLoad starts the mediation SDK, and stepping frames lets it
 * report ready, which sets up the ads manager, attribution and the social SDK. Verbose logging can
 * be switched on only once settings are loaded, so tests that read the SDK's lines do so right
 * after the first hook.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Resources.h"
#include "platform/services/StartupHooks.h"
#include "publisher_sdk/AdNetworkSettings.h"
#include "publisher_sdk/SocialSdkInitializer.h"

namespace {

using namespace SdkTesting;
using Platform::LogType;
using Quillon::AdsManager;
using Quillon::Vimsy;
using Quillon::VimsySettings;

// A test chooses its resources before it runs the first hook, because that hook is what looks for
// them.
class VimsyBootTest : public SdkTest {
protected:
    // Built-in resources holding `atPath` settings assets under the resource
    // path "VimsySettings" and `elsewhere` more in another folder.
    void UseResources(int atPath, int elsewhere) {
        const std::filesystem::path content = dataDirectory / "content";
        std::vector<std::filesystem::path> files;
        // One asset is a file that the path names directly. Several cannot share that name, so
        // they go into a folder called VimsySettings: with 2 these are Copy0.json and Copy1.json,
        // and both still answer to the path.
        if (atPath == 1) files.push_back(content / "assets" / "VimsySettings.json");
        for (int i = 0; atPath > 1 && i < atPath; ++i)
            files.push_back(content / "assets" / "VimsySettings" / ("Copy" + std::to_string(i) + ".json"));
        for (int i = 0; i < elsewhere; ++i)
            files.push_back(content / "assets" / "Other" / ("Settings" + std::to_string(i) + ".json"));
        for (const auto& file : files) {
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << SettingsFile;
        }
        // Needed when both counts are 0, since the loop above then makes no folder.
        std::filesystem::create_directories(content / "assets");
        std::ofstream(content / "build.json") << R"({"scenes": []})";
        auto library = std::make_shared<const Platform::ContentLibrary>(content);
        // A failed assertion leaves only this helper, before the mount; the calling test itself
        // runs on.
        ASSERT_EQ(library->Problems(), std::vector<Platform::ContentProblem>{});
        Platform::Resources::Mount(library);
    }
    // The empty path searches all resources, and at() throws if there is no asset. Repeated loads
    // have to give the same object: tests compare this pointer with Vimsy::Settings() and change
    // the asset through it.
    static VimsySettings* Asset() { return Platform::Resources::LoadAll<VimsySettings>("").at(0); }

    // What is left out matters too: initializeOnLoad defaults to true, so the boot itself
    // initialises the ads manager, and verboseLogging defaults to false.
    static constexpr const char* SettingsFile = R"({"kind": "VimsySettings", "fields": {"adSettings": {
        "delay": 0, "AOS_has_IS": true, "AOS_IS_AdUnitID": "inter-unit", "AOS_has_RV": true,
        "AOS_RV_AdUnitID": "rewarded-unit", "AOS_has_BN": true, "AOS_BN_AdUnitID": "banner-unit"}}})";

    // Both hooks, then enough frames for the mediation SDK to report ready.
    void Boot() {
        // Verbose logging stays off here. The 0.3 s outlasts the 0.1 s that the fixture's
        // mediation options take to initialise.
        Vimsy::AfterAssembliesLoaded();
        Vimsy::AfterSceneLoad();
        Advance(0.3);
    }
};

// Compared in full, so it has to follow the SDK's text letter by letter.
const char* const notFoundError =
    "[VIMSY] Found 0 or multiple VimsySettingss in Resources folder. There should only be one.";

// How many assets lie where, and what the lookup makes of them. Only 0 at the path leads to the
// search of all resources, which again must find exactly one; 2 at the path are an error at once,
// without that search.
struct LookupCase {
    const char* name;
    int atPath;
    int elsewhere;
    bool searchesEverywhere;
    bool found;
};

class SettingsLookupTest : public VimsyBootTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(SettingsLookupTest, FallsBackToTheWholeResourcesOnlyWhenThePathHoldsNothing) {
    const LookupCase& c = GetParam();
    UseResources(c.atPath, c.elsewhere);
    Vimsy::AfterAssembliesLoaded();
    EXPECT_EQ(log.Contains("NOT found, search all"), c.searchesEverywhere);
    EXPECT_EQ(Vimsy::Settings() != nullptr, c.found);
    const LogLine* error = log.Find(notFoundError);
    // The error and the settings exclude each other: in each case exactly one of them is there.
    EXPECT_EQ(error != nullptr, !c.found);
    if (error) {
        EXPECT_EQ(error->type, LogType::Error);
    }
    if (c.found) {
        EXPECT_EQ(Vimsy::Settings(), Asset());
    }
}

// The last argument turns the case name into a part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lookups, SettingsLookupTest,
                         ::testing::Values(LookupCase{"AtThePath", 1, 0, false, true},
                                           LookupCase{"TwoAtThePath", 2, 0, false, false},
                                           LookupCase{"OneElsewhere", 0, 1, true, true},
                                           LookupCase{"TwoElsewhere", 0, 2, true, false},
                                           LookupCase{"None", 0, 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VimsyBootTest, WithVerboseLoggingOffNothingIsWrittenAfterTheLoggerLine) {
    UseResources(0, 1);
    Boot();
    // The SDK's logger is now the platform's default one, so its switch also silences the game's
    // own lines, errors included.
    Platform::Log::Info("a line of the game");
    Platform::Log::DefaultLogger().LogError("Game", "an error of the game");
    AdsManager::ShowInterstitial();
    Advance(5.0);

    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"NOT found, search all", "[VIMSY] Using Vimsy logger"}));
    // Installing the logger did not stop the boot.
    EXPECT_TRUE(AdsManager::IsRewardedReady());
}

TEST_F(VimsyBootTest, WithVerboseLoggingOnErrorsWithATagAreWrittenAsWarnings) {
    UseResources(1, 0);
    Vimsy::AfterAssembliesLoaded();
    Vimsy::SetVerboseLogging(true);
    log.lines.clear();
    auto& logger = Platform::Log::DefaultLogger();
    logger.LogError("Game", "broken");
    logger.LogWarning("Game", "odd");
    logger.Log(LogType::Log, "plain");
    ASSERT_EQ(log.lines.size(), 3u);
    // Only the type changes, from Error to Warning; the tag and the message still arrive joined.
    EXPECT_EQ(log.lines[0].type, LogType::Warning);
    EXPECT_EQ(log.lines[0].text, "Game: broken");
    EXPECT_EQ(log.lines[1].type, LogType::Warning);
    EXPECT_EQ(log.lines[2].text, "plain");
    EXPECT_TRUE(logger.IsLogTypeAllowed(LogType::Log));

    Vimsy::SetVerboseLogging(false);
    logger.LogError("Game", "broken");
    logger.LogException(std::runtime_error("thrown"));
    // Still the three lines from before: with the switch off, neither the tagged error nor the
    // exception gets through.
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_FALSE(logger.IsLogTypeAllowed(LogType::Error));
}

TEST_F(VimsyBootTest, TheLoggerSharesThePlatformLoggersSwitches) {
    UseResources(1, 0);
    // Taken before the hook, which puts the SDK's logger in its place. The new logger must write
    // through this one, so that its handler and its on/off switch stay in force.
    Platform::ILogger* replaced = &Platform::Log::DefaultLogger();
    Vimsy::AfterAssembliesLoaded();
    Vimsy::SetVerboseLogging(true);
    auto& logger = Platform::Log::DefaultLogger();
    EXPECT_EQ(logger.logHandler(), replaced);
    logger.SetLogEnabled(false);
    EXPECT_FALSE(logger.logEnabled());
    log.lines.clear();
    logger.Log(LogType::Log, "muted");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(VimsyBootTest, BootingTwiceKeepsOneLoggerThatWritesOnce) {
    UseResources(1, 0);
    Vimsy::AfterAssembliesLoaded();
    Vimsy::AfterAssembliesLoaded();
    Vimsy::SetVerboseLogging(true);
    log.lines.clear();
    Platform::Log::Info("once");
    // The whole log is compared, so a line passed on by two loggers would show up as a second
    // entry.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"once"});
}

TEST_F(VimsyBootTest, ReadyHandlerWiresEverythingInOrder) {
    UseResources(1, 0);
    Vimsy::AfterAssembliesLoaded();
    Vimsy::SetVerboseLogging(true);
    Vimsy::AfterSceneLoad();
    EXPECT_TRUE(log.Contains("[VIMSY] Initialize.."));
    // Counted before any frame is stepped: the later line "[VIMSY] Initializing AdsManager.."
    // starts with the same text and would make it two.
    EXPECT_EQ(log.Starting("[VIMSY] Initializing ").size(), 1u);
    // The hook only asks for the start; the SDK reports ready some frames later.
    EXPECT_FALSE(Mediation().IsInitialized());
    Advance(0.3);

    ASSERT_TRUE(Mediation().IsInitialized());
    EXPECT_TRUE(Mediation().HasUserConsent());
    EXPECT_FALSE(Mediation().IsDoNotSell());
    EXPECT_EQ(*AdsManager::PRIVACY_STRING, "1---");
    // On the desktop the ad network's settings class is missing: logged, survived.
    EXPECT_EQ(
        log.Starting("[VIMSY] java.lang.ClassNotFoundException: Java class not found: com.example.network.AdSettings")
            .size(),
        1u);
    ASSERT_TRUE(Platform::Services::AttributionBehaviour::instance);
    EXPECT_EQ(Platform::Services::AttributionBehaviour::instance->GetSceneObject().GetScene(), &runtime.KeptScene());
    EXPECT_EQ(Platform::Services::AttributionBehaviour::instance->Name(), "Attribution");
    // One subscriber for each ad type: with a second one, every payment would be handled twice.
    for (const auto* event : {&Mediation().Interstitial.OnAdRevenuePaidEvent,
                              &Mediation().Rewarded.OnAdRevenuePaidEvent, &Mediation().Banner.OnAdRevenuePaidEvent})
        EXPECT_EQ(event->SubscriberCount(), 1u);
    // The steps' lines, each once and in the boot's order: the privacy call
    // (its bridge failure), the manager's settings, the boot's own
    // initialise request (the settings ask for it), then the event tracker.
    const std::vector<std::string> texts = log.Texts();
    std::ptrdiff_t previous = -1;
    for (const char* step :
         {"[VIMSY] Initialize..", "[VIMSY] Initializing ",
          "[VIMSY] java.lang.ClassNotFoundException: ", "[VIMSY] Preparing Ads Manager",
          "[VIMSY] Initializing AdsManager..", "[VIMSY] First ad type: ", "[VIMSY] Instantiate Event Tracker"}) {
        const auto found = std::find_if(texts.begin(), texts.end(),
                                        [step](const std::string& text) { return text.starts_with(step); });
        ASSERT_NE(found, texts.end()) << step;
        EXPECT_GT(found - texts.begin(), previous) << step;
        previous = found - texts.begin();
    }
    ASSERT_TRUE(Quillon::SocialSdkInitializer::_instance);
    EXPECT_EQ(Quillon::SocialSdkInitializer::_instance->Name(), "SocialSdkInitializer");
    // The first 0.3 s reaches the ready SDK but not the end of a load, which takes 0.5 s; the
    // rewarded ad can be expected only after this second stretch.
    Advance(0.3);
    EXPECT_EQ(Platform::Services::SocialSdk::Instance().ActivateAppCount(), 1);
    EXPECT_TRUE(AdsManager::IsRewardedReady());

    // The key is a secret: no line of the whole boot holds it.
    for (const auto& line : log.lines) EXPECT_EQ(line.text.find(TestSdkKey()), std::string::npos) << line.text;
}

TEST_F(VimsyBootTest, WhereTheAdNetworkExistsItGetsAnEmptyListOfDataProcessingOptions) {
    std::vector<std::vector<Platform::Services::JavaValue>> calls;
    Platform::Services::JavaClassDefinition settings;
    settings.staticMethods["setDataProcessingOptions"] = [&](std::span<const Platform::Services::JavaValue> arguments) {
        // The span only views the caller's arguments, so they are copied before the handler
        // returns.
        calls.emplace_back(arguments.begin(), arguments.end());
        return Platform::Services::JavaValue();
    };
    // Registered before the boot, because the handler for the ready mediation SDK makes the call
    // during it.
    Platform::Services::JavaBridge::Instance().RegisterClass("com.example.network.AdSettings", std::move(settings));
    UseResources(1, 0);
    Boot();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 1u);
    EXPECT_EQ(std::get<std::vector<std::string>>(calls[0][0]), std::vector<std::string>{});

    // The boot passes the list alone. This form adds two numbers, and Java must get all three
    // arguments in the same order.
    Quillon::AdNetwork::AdNetworkSettings::SetDataProcessingOptions({"LDU"}, 1, 1000);
    ASSERT_EQ(calls.size(), 2u);
    ASSERT_EQ(calls[1].size(), 3u);
    EXPECT_EQ(std::get<std::vector<std::string>>(calls[1][0]), std::vector<std::string>{"LDU"});
    EXPECT_EQ(std::get<std::int32_t>(calls[1][1]), 1);
    EXPECT_EQ(std::get<std::int32_t>(calls[1][2]), 1000);
}

TEST_F(VimsyBootTest, ABrokenBuildSettingsFileBesideTheResourcesIsReportedBeforeTheLogger) {
    // Takes out the fixture's build settings, so that the hook turns to the file beside the
    // mounted content.
    Platform::Services::BuildSettings::Install({});
    UseResources(1, 0);
    // Well-formed JSON: what is refused is the 7, where a text or an object is expected.
    std::ofstream(dataDirectory / "content" / "build_settings.json") << "{\"publisherSdk\": 7}";
    Vimsy::AfterAssembliesLoaded();
    ASSERT_EQ(log.lines.size(), 2u);
    // Gets through although verbose logging is off, because it is written before the SDK's logger
    // takes over.
    EXPECT_EQ(log.lines[0].type, LogType::Error);
    EXPECT_NE(log.lines[0].text.find("build_settings.json: \"publisherSdk\" must be a text or an object"),
              std::string::npos);
    EXPECT_EQ(log.lines[1].text, "[VIMSY] Using Vimsy logger");
}

TEST_F(VimsyBootTest, ShowBannerWrittenBackIntoTheSettingsAsset) {
    UseResources(1, 0);
    // Changes the loaded asset itself, before the boot reads it. Even with no banner unit,
    // ShowBanner has to record the wish in that same object.
    Asset()->adSettings.AOS_has_BN = false;
    Boot();
    AdsManager::ShowBanner();
    EXPECT_TRUE(Asset()->adSettings.showBannerOnLoad);
}

TEST_F(VimsyBootTest, WithoutSettingsTheGameRunsWithoutAds) {
    UseResources(0, 0);
    Vimsy::AfterAssembliesLoaded();
    Vimsy::SetVerboseLogging(true);  // no settings to change: stays quiet
    Vimsy::AfterSceneLoad();
    Advance(1.0);
    // The mediation key comes from the build settings and not from the settings asset, so the SDK
    // starts all the same.
    EXPECT_TRUE(Mediation().IsInitialized());
    AdsManager::Initialize(Quillon::AdType::All);  // the game's own request
    EXPECT_FALSE(AdsManager::ShowInterstitial());
    Advance(1.0);
    EXPECT_EQ(Platform::Services::SocialSdk::Instance().ActivateAppCount(), 1);
    // Only the lines that say why there are no ads: verbose logging cannot be
    // switched on without settings.
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "NOT found, search all", notFoundError, "[VIMSY] Using Vimsy logger",
                  "[VIMSY] No settings asset is loaded: the ads manager stays unprepared and shows no ads"}));
    EXPECT_EQ(log.lines.back().type, LogType::Error);
}

TEST_F(VimsyBootTest, AMediationSdkThatNeverBecomesReadyLeavesTheManagerUnprepared) {
    Mediation().Options().neverInitialize = true;
    UseResources(1, 0);
    Vimsy::AfterAssembliesLoaded();
    Vimsy::SetVerboseLogging(true);
    Vimsy::AfterSceneLoad();
    AdsManager::Initialize(Quillon::AdType::All);
    int rewards = 0;
    // Steps of 0.5 s cover the 30 s in about 60 frames, where the default step would need 600.
    Advance(30.0, 0.5f);
    EXPECT_TRUE(log.Contains(
        "[VIMSY] Ads Manager is not prepared. It will continue initialization after settings are loaded."));
    // A refused show must also leave the reward callback uncalled, which the count of 0 confirms.
    EXPECT_FALSE(AdsManager::ShowRewarded([&] { ++rewards; }));
    EXPECT_FALSE(AdsManager::ShowInterstitial());
    EXPECT_EQ(rewards, 0);
    // Attribution is set up only once the mediation SDK is ready, so here there is none.
    EXPECT_FALSE(Platform::Services::AttributionBehaviour::instance);
}

TEST_F(VimsyBootTest, AMissingOrMalformedKeyIsReportedWithoutItsValue) {
    const std::string badKey = "short-key-value";
    // With no value the setting is left out altogether. The last key has the right length, 85
    // characters of the test key and the "!" making 86, so it is refused for that one character
    // alone.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {std::nullopt, "the build setting \"publisherSdk.mediationSdkKey\" is missing"},
        {badKey, "must be 86 letters, digits, '-' or '_' (it holds 15 characters)"},
        {TestSdkKey().substr(1) + "!", "must be 86 letters"}};
    for (const auto& [key, message] : cases) {
        NewRuntime();
        Platform::Log::SetDefaultLogger(std::make_shared<Platform::Logger>(&log));
        log.lines.clear();
        Platform::Services::BuildSettings bare;
        if (key) bare.Set(Quillon::PublisherBuildSettings::MediationSdkKey, *key);
        Platform::Services::BuildSettings::Install(bare);
        // Only the second hook runs, so the SDK's logger is never installed and its lines reach
        // the capture without the verbose switch.
        Vimsy::AfterSceneLoad();
        Advance(1.0);
        EXPECT_FALSE(Mediation().IsInitialized());
        const auto errors = log.Starting("[VIMSY] ");
        // The key's message is the third line, so the count has to hold before it is read.
        ASSERT_EQ(errors.size(), 3u);
        EXPECT_NE(errors[2].find(message), std::string::npos) << errors[2];
        for (const auto& line : log.Texts()) EXPECT_EQ(line.find(badKey), std::string::npos);
    }
}

TEST_F(VimsyBootTest, GameThatInitialisesFirstWithInitializeOnLoadGetsNoUnits) {
    UseResources(1, 0);
    Vimsy::AfterAssembliesLoaded();
    Vimsy::SetVerboseLogging(true);
    // Comes before the boot's own request, which initializeOnLoad makes later. That second request
    // finds the manager already initialised, and no unit is created.
    AdsManager::Initialize(Quillon::AdType::All);
    Vimsy::AfterSceneLoad();
    Advance(2.0);
    EXPECT_TRUE(log.Contains("[VIMSY] AdsManager is already initialized!"));
    EXPECT_TRUE(log.Starting("[VIMSY] Createing ").empty());
}

TEST_F(VimsyBootTest, TheHooksAreRegisteredForThePlatformInBootOrder) {
    using Platform::Services::StartupHooks;
    using Platform::Services::StartupPhase;
    EXPECT_EQ(StartupHooks::Names(StartupPhase::BeforeFirstSceneLoad),
              (std::vector<std::string>{"Quillon::Vimsy::AfterAssembliesLoaded",
                                        "Quillon::SkipOffsetWorkaround::SetOffset"}));
    EXPECT_EQ(StartupHooks::Names(StartupPhase::AfterFirstSceneLoad),
              std::vector<std::string>{"Quillon::Vimsy::AfterSceneLoad"});

    UseResources(1, 0);
    StartupHooks::Run(StartupPhase::BeforeFirstSceneLoad);
    StartupHooks::Run(StartupPhase::AfterFirstSceneLoad);
    Advance(0.5);
    EXPECT_TRUE(Mediation().IsInitialized());
    // The order of the hooks shows here: the skip offset step runs after the SDK's logger is in
    // place, so its line about the missing Java class is silenced.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"[VIMSY] Using Vimsy logger"});
}

// Runs only the first hook, so no boot creates the initializer and each test adds the component
// itself. Verbose logging is on to let its lines through.
class SocialStartTest : public VimsyBootTest {
protected:
    void SetUp() override {
        UseResources(1, 0);
        Vimsy::AfterAssembliesLoaded();
        Vimsy::SetVerboseLogging(true);
    }
    Platform::Services::SocialSdk& Social() { return Platform::Services::SocialSdk::Instance(); }
};

TEST_F(SocialStartTest, ASecondInitializerDestroysItselfAtOnce) {
    auto& first = runtime.CreateObject("SocialSdkInitializer");
    first.AddComponent<Quillon::SocialSdkInitializer>();
    auto& second = runtime.CreateObject("Placed in a scene");
    // Kept as a handle because it tests false once its component is gone, which here has to happen
    // without a single frame being stepped.
    Platform::Handle<Quillon::SocialSdkInitializer> secondInitializer(
        &second.AddComponent<Quillon::SocialSdkInitializer>());
    EXPECT_FALSE(secondInitializer);
    EXPECT_EQ(Quillon::SocialSdkInitializer::_instance.Get(), first.GetComponent<Quillon::SocialSdkInitializer>());
    Advance(0.5);
    EXPECT_EQ(Social().ActivateAppCount(), 1);
    // The live one survives scene loads.
    runtime.AddSceneToBuild("Next", [](Platform::Runtime&, Platform::Scene&) {});
    runtime.LoadScene(0);
    EXPECT_TRUE(Quillon::SocialSdkInitializer::_instance);
}

TEST_F(SocialStartTest, AnAlreadyInitialisedSdkIsOnlyActivated) {
    Social().Init(nullptr);
    Advance(0.5);
    runtime.CreateObject("SocialSdkInitializer").AddComponent<Quillon::SocialSdkInitializer>();
    // Checked without stepping a frame: with the SDK initialised beforehand, adding the component
    // activates it at once.
    EXPECT_EQ(Social().ActivateAppCount(), 1);
}

TEST_F(SocialStartTest, FailuresAreLoggedAndTheGameGoesOn) {
    Social().Options().throwOnInitialize = true;
    runtime.CreateObject("SocialSdkInitializer").AddComponent<Quillon::SocialSdkInitializer>();
    // The next line reads the last entry but one, an index that would wrap round with fewer than
    // two lines.
    ASSERT_GE(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[log.lines.size() - 2].type, LogType::Exception);
    EXPECT_EQ(log.lines.back().text, "[VIMSY] Failed to initialize Social SDK");
    EXPECT_EQ(log.lines.back().type, LogType::Warning);

    // The first initializer is still the live one after its failure and would make the next one
    // destroy itself, so it has to go at once.
    Quillon::SocialSdkInitializer::_instance->GetSceneObject().GetRuntime().DestroyImmediate(
        Quillon::SocialSdkInitializer::_instance->GetSceneObject());
    Social().Options().throwOnInitialize = false;
    Social().Options().initializeFails = true;
    runtime.CreateObject("SocialSdkInitializer").AddComponent<Quillon::SocialSdkInitializer>();
    // This failure is reported only after some frames, unlike the exception above, which is logged
    // while the component is being added.
    Advance(0.5);
    EXPECT_EQ(log.lines.back().text, "[VIMSY] Failed to Initialize the Social SDK");
    // Neither kind of failure may lead to an activation.
    EXPECT_EQ(Social().ActivateAppCount(), 0);
}

}  // namespace
