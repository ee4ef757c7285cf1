/*
 * Checks what the SDK gets from settings files. Most tests have Open write a content folder with
 * one settings asset, load it through a ContentLibrary and look at the problems found before the
 * values. Others read the shipped build settings, or look up the editor metadata in the type
 * registry. The last one mounts the shipped content, runs the startup hooks phase by phase and
 * steps frames until the ads units exist.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TypeRegistry.h"
#include "platform/services/StartupHooks.h"

namespace {

using namespace SdkTesting;
using Quillon::AdInitializationOrder;
using Quillon::VimsySettings;

// The shipped files are read in place, so the build has to define BREZZO_SOURCE_DIR as the root of
// the source tree.
const std::filesystem::path sourceContent = std::filesystem::path(BREZZO_SOURCE_DIR) / "content";

class SettingsAssetTest : public SdkTest {
protected:
    // A content folder holding only the given settings file.
    std::unique_ptr<Platform::ContentLibrary> Open(const std::string& settingsFile) {
        // Lies in the test's own data directory, which the fixture removes at the end. A second
        // call in the same test overwrites the settings file of the first.
        const auto content = dataDirectory / "content";
        std::filesystem::create_directories(content / "assets");
        // Both streams are temporaries: each file is flushed and closed at the end of its
        // statement, before the library opens the folder.
        std::ofstream(content / "build.json") << R"({"scenes": []})";
        std::ofstream(content / "assets" / "VimsySettings.json") << settingsFile;
        return std::make_unique<Platform::ContentLibrary>(content);
    }
    static std::string Slurp(const std::filesystem::path& path) {
        std::ifstream in(path);
        // Stream buffer iterators keep white space, so the text arrives unchanged; a file that
        // cannot be opened gives an empty text.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(SettingsAssetTest, TheShippedSettingsAssetLoadsWithTheDefaults) {
    const auto library = Open(Slurp(sourceContent / "assets" / "VimsySettings.json"));
    ASSERT_EQ(library->Problems(), std::vector<Platform::ContentProblem>{});
    const auto found = library->LoadAll<VimsySettings>("VimsySettings");
    // The first element is read below, so a wrong count has to end the test here.
    ASSERT_EQ(found.size(), 1u);
    const Quillon::AdSettings& ads = found[0]->adSettings;
    EXPECT_FALSE(found[0]->verboseLogging);
    // The game's ads handler initialises the manager itself.
    EXPECT_FALSE(ads.initializeOnLoad);
    EXPECT_EQ(ads.adInitializationOrder, AdInitializationOrder::Banner_Inter_Reward);
    EXPECT_FLOAT_EQ(ads.delay, 2.0f);
    EXPECT_FLOAT_EQ(ads.interstitialInterval, 45.0f);
    EXPECT_EQ(ads.bannerPosition, Platform::Services::BannerPosition::BottomCenter);
    EXPECT_TRUE(ads.HasInterstitialAdUnitID());
    EXPECT_TRUE(ads.HadRewardedAdUnitID());
    EXPECT_TRUE(ads.HasBannerAdUnitID());
}

// A settings file that leaves the fields out gets the SDK's defaults.
TEST_F(SettingsAssetTest, FieldsLeftOutTakeTheDefaults) {
    const auto library = Open(R"({"kind": "VimsySettings", "fields": {}})");
    ASSERT_EQ(library->Problems(), std::vector<Platform::ContentProblem>{});
    const auto found = library->LoadAll<VimsySettings>("VimsySettings");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0]->verboseLogging);
    const Quillon::AdSettings& ads = found[0]->adSettings;
    EXPECT_TRUE(ads.initializeOnLoad);
    EXPECT_FALSE(ads.showBannerOnLoad);
    // Compared as a number, so that renumbering the enum fails here as well as choosing another
    // default.
    EXPECT_EQ(static_cast<int>(ads.adInitializationOrder), 84);
    EXPECT_FLOAT_EQ(ads.delay, 2.0f);
    EXPECT_FLOAT_EQ(ads.interstitialInterval, 45.0f);
    EXPECT_EQ(static_cast<int>(ads.bannerPosition), 7);
    for (const bool flag :
         {ads.iOS_has_IS, ads.iOS_has_RV, ads.iOS_has_BN, ads.AOS_has_IS, ads.AOS_has_RV, ads.AOS_has_BN})
        EXPECT_FALSE(flag);
    EXPECT_FALSE(ads.HasInterstitialAdUnitID() || ads.HadRewardedAdUnitID() || ads.HasBannerAdUnitID());
}

TEST_F(SettingsAssetTest, TheShippedBuildSettingsHoldEverySettingTheSdkReads) {
    const auto settings = Platform::Services::BuildSettings::LoadFile(sourceContent / "build_settings.json");
    // Only a throw counts as a failure: no value is compared or printed, and the loop below names
    // just the key that failed.
    EXPECT_NO_THROW(Quillon::PublisherBuildSettings::ReadMediationSdkKey(settings));
    for (const char* key :
         {Quillon::PublisherBuildSettings::AttributionMediationPlatform,
          Quillon::PublisherBuildSettings::DataProcessingSettingsClass,
          Quillon::PublisherBuildSettings::SkipOffsetNetworkName, Quillon::PublisherBuildSettings::SkipOffsetSdkClass})
        EXPECT_NO_THROW(Quillon::PublisherBuildSettings::Read(settings, key)) << key;
}

TEST_F(SettingsAssetTest, BadValuesAreReportedWithTheirField) {
    struct Case {
        const char* adSettings;
        const char* field;
        const char* message;
    };
    // The message is looked for as a part of the problem's text. An empty one is found at position
    // 0 of every text, so the case with 84 checks only the field. That case also shows that the
    // order must be written by name: the default's own number is refused.
    const Case cases[] = {
        {R"({"adInitializationOrder": "Banner_Banner_Inter"})", "adInitializationOrder", "Banner_Banner_Inter"},
        {R"({"adInitializationOrder": 84})", "adInitializationOrder", ""},
        {R"({"delay": -1})", "delay", "must lie between 0 and 10 seconds, found -1"},
        {R"({"interstitialInterval": 2.5})", "interstitialInterval", "must lie between 5 and 120 seconds, found 2.5"},
        {R"({"bannerPosition": "Middle"})", "bannerPosition", "Middle"},
        {R"({"AOS_has_BN": "yes"})", "AOS_has_BN", "true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adSettings);
        // The case's object becomes the value of "adSettings": {"delay": -1} gives {"kind":
        // "VimsySettings", "fields": {"adSettings": {"delay": -1}}}.
        const auto library =
            Open(std::string(R"({"kind": "VimsySettings", "fields": {"adSettings": )") + c.adSettings + "}}");
        // Exactly one problem: a bad value must not bring further reports after it.
        ASSERT_EQ(library->Problems().size(), 1u);
        const Platform::ContentProblem& problem = library->Problems()[0];
        EXPECT_EQ(problem.file, "assets/VimsySettings.json");
        EXPECT_NE(problem.path.find(c.field), std::string::npos) << problem.ToString();
        EXPECT_NE(problem.message.find(c.message), std::string::npos) << problem.ToString();
    }
}

TEST_F(SettingsAssetTest, EditorMetadataIsRegisteredOnTheFields) {
    const auto& registry = Platform::TypeRegistry::Instance();
    const Platform::TypeInfo* settings = registry.Find("VimsySettings");
    const Platform::TypeInfo* ads = registry.Find("AdSettings");
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(ads, nullptr);
    void* self = nullptr;
    EXPECT_EQ(settings->FindField("verboseLogging", self)->FindAttribute("label")->value, "Enable verbose logging");
    EXPECT_EQ(settings->FindField("adSettings", self)->FindAttribute("label")->value, "Ad Settings");

    const Platform::FieldInfo* id = ads->FindField("AOS_IS_AdUnitID", self);
    ASSERT_NE(id, nullptr);
    // The condition names its field as text, so renaming AOS_has_IS means changing this attribute
    // too.
    EXPECT_EQ(id->FindAttribute("drawIf")->value, (nlohmann::json{{"field", "AOS_has_IS"}, {"equals", true}}));
    EXPECT_EQ(id->FindAttribute("label")->value, "IS Ad Unit ID");
    EXPECT_EQ(ads->FindField("AOS_has_RV", self)->FindAttribute("label")->value, "RV");
    EXPECT_EQ(ads->FindField("iOS_has_IS", self)->FindAttribute("header")->value, "iOS");
    EXPECT_EQ(ads->FindField("AOS_has_IS", self)->FindAttribute("header")->value, "Android");
    EXPECT_NE(ads->FindField("initializeOnLoad", self)->FindAttribute("tooltip"), nullptr);
    // Declaration order is the editor's order.
    ASSERT_EQ(ads->fields.size(), 18u);
    EXPECT_EQ(ads->fields.front().name, "initializeOnLoad");
    EXPECT_EQ(ads->fields.back().name, "AOS_BN_AdUnitID");
}

// The shipped content and build settings (found beside it), booted as the
// application does,
// with the game's ads handler asking for ads and the banner 250 ms into the
// game scene (after the 3 s logo): whichever comes first, the request or the
// ready mediation SDK, the units appear. A banner wish made before the
// settings arrived is not kept; the level manager asks again later.
TEST_F(SettingsAssetTest, TheShippedContentBootsIntoAdsWhicheverInputComesFirst) {
    // The game asks for ads at 3.25 s. With 0.5 the mediation SDK is ready before that, with 6.0
    // after it.
    for (const double mediationDelay : {0.5, 6.0}) {
        SCOPED_TRACE(mediationDelay);
        auto options = MediationOptions();
        options.initializeDelay = mediationDelay;
        NewRuntime(options);
        // Takes out the fixture's test build settings too, so that the file beside the mounted
        // content is used, as the Origin check below confirms. It comes after NewRuntime because
        // the old runtime has to go before the resources its settings came from.
        ResetProcess();
        Platform::Log::SetDefaultLogger(std::make_shared<Platform::Logger>(&log));
        Platform::Resources::Mount(std::make_shared<const Platform::ContentLibrary>(sourceContent));

        Platform::Services::StartupHooks::Run(Platform::Services::StartupPhase::BeforeFirstSceneLoad);
        // The switch needs loaded settings, and the first phase is what loads them. The lines
        // written up to here are dropped.
        Quillon::Vimsy::SetVerboseLogging(true);
        log.lines.clear();
        Platform::Services::StartupHooks::Run(Platform::Services::StartupPhase::AfterFirstSceneLoad);
        Advance(3.25);
        Quillon::AdsManager::Initialize(Quillon::AdType::All);
        Quillon::AdsManager::ShowBanner();
        // Ends at 9.75 s or 15.25 s, about 9.25 s after the SDK is ready in both rounds, which
        // leaves time for the three units and the 2 s delays.
        Advance(mediationDelay + 6.0);

        EXPECT_EQ(Platform::Services::BuildSettings::Current().Origin(),
                  (sourceContent / "build_settings.json").string());
        EXPECT_EQ(log.Starting("[VIMSY] Createing ").size(), 3u);
        // The shipped asset has initializeOnLoad off, so the game's request is the only one; with
        // it on, the boot would have asked as well.
        EXPECT_FALSE(log.Contains("[VIMSY] AdsManager is already initialized!"));
        const auto* banner = Mediation().FindBanner("brezzo-banner-aos");
        ASSERT_NE(banner, nullptr);
        // The banner exists in both rounds, but the wish at 3.25 s counts only if the settings had
        // arrived: 0.5 gives a visible banner, 6.0 a hidden one.
        EXPECT_EQ(banner->visible, mediationDelay < 3.25);
        EXPECT_TRUE(Quillon::AdsManager::IsRewardedReady());
        Quillon::Vimsy::SetVerboseLogging(false);
    }
}

}  // namespace
