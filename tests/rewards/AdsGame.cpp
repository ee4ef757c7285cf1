/*
 * Runs the whole game inside a test. The constructor clears process-wide state and sends the
 * default logger into `log`; `Boot` then builds the harness on the real content and a temporary
 * save folder, and `Advance` and `Frame` step it. Tests read results back from the captured lines
 * or from the outbox file in that folder. `Boot` has to come before stepping or reading the clock,
 * because `game` is empty until then.
 */
#include "tests/rewards/AdsGame.h"

#include <fstream>

#include "game/rewards/BrezzoAdsHandler.h"
#include "platform/content/Resources.h"
#include "platform/services/Attribution.h"
#include "platform/services/BuildSettings.h"
#include "publisher_sdk/Vimsy.h"

namespace RewardsTests {

std::filesystem::path GameContent() { return TestSupport::GameContent(); }

void LogCapture::LogFormat(Platform::LogType, const Platform::EngineObject*, std::string_view format,
                           std::span<const std::string> args) {
    lines.push_back(Platform::FormatMessage(format, args));
}

void LogCapture::LogException(const std::exception& exception, const Platform::EngineObject*) {
    lines.push_back(exception.what());
}

int LogCapture::Count(std::string_view text) const {
    int count = 0;
    // Compares the whole formatted line, so a longer line that merely contains `text` adds
    // nothing; `Starting` is the one that matches by prefix.
    for (const std::string& line : lines) count += line == text;
    return count;
}

std::vector<std::string> LogCapture::Starting(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.starts_with(prefix)) found.push_back(line);
    return found;
}

AdsGameTest::AdsGameTest() {
    ResetProcess();
    Platform::Log::SetDefaultLogger(std::make_shared<Platform::Logger>(&log));
}

AdsGameTest::~AdsGameTest() {
    game.reset();
    ResetProcess();
    // `log` is a member and dies right after this body, so the logger that points at it is
    // replaced first.
    Platform::Log::SetDefaultLogger(nullptr);
}

void AdsGameTest::ResetProcess() {
    Platform::Services::BuildSettings::Install({});
    Platform::Resources::Unmount();
}

Platform::Services::AdMediationOptions AdsGameTest::FastAds() {
    Platform::Services::AdMediationOptions options;
    options.initializeDelay = 0.1;
    options.loadLatency = 0.5;
    options.showDuration = 1.0;
    return options;
}

void AdsGameTest::Boot(Platform::Services::AdMediationOptions options) {
    game.emplace(GameContent(), data.Path());
    game->UseSteppedRealTime();
    // Set before the game boots, so SDK initialisation already runs with these delays and rates.
    Mediation().SetOptions(options);
    game->Boot(Library().BuildOrder().front(), [] { Quillon::Vimsy::SetVerboseLogging(true); });
}

// With `FastAds` the run comes to 3.5 + 0.25 + 4.0 + 0.5 + 0.2 = 8.45 s, so timers are already
// partly spent when a test takes over.
void AdsGameTest::BootIntoGame(Platform::Services::AdMediationOptions options) {
    Boot(options);
    // The logo's 3 s, the handler's 250 ms, two 2 s pauses between the
    // units and the rewarded unit's first load.
    Advance(3.5 + 0.25 + 4.0 + options.loadLatency + 0.2);
    ASSERT_EQ(Runtime().ActiveScene().Name(), "Game");
    ASSERT_TRUE(BrezzoAdsHandler::instance);
}

void AdsGameTest::Frame(float frameTime) { game->Step(1, frameTime); }

void AdsGameTest::Advance(double seconds, float frameTime) { game->Seconds(seconds, frameTime); }

double AdsGameTest::Now() const { return game->Now(); }

std::vector<nlohmann::json> AdsGameTest::Outbox() const {
    std::vector<nlohmann::json> records;
    std::ifstream file(Platform::Services::Attribution::OutboxPath(data.Path()));
    // One JSON document per line. A missing file reads as no records, while a malformed line
    // throws and fails the test.
    for (std::string line; std::getline(file, line);)
        if (!line.empty()) records.push_back(nlohmann::json::parse(line));
    return records;
}

int AdsGameTest::RevenueRecordsOf(const std::string& adUnit) const {
    int count = 0;
    for (const nlohmann::json& record : Outbox())
        count += record.value("kind", "") == "adRevenue" && record.value("adRevenueUnit", "") == adUnit;
    return count;
}

}  // namespace RewardsTests
