/*
 * Boots the SDK in two stages around the first scene and filters the log by the settings' verbose
 * flag. AfterAssembliesLoaded finds the settings asset, installs the build settings and replaces
 * the default logger with VimsyLogger. AfterSceneLoad then starts the mediation SDK, whose
 * initialised event leads to OnMediationInitialized, where the ads manager, the event tracker and
 * the helper objects are set up. The stages and the logger share one State, a service of the
 * current runtime.
 */
#include "publisher_sdk/Vimsy.h"

#include <exception>

#include "platform/content/Resources.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/AdMediation.h"
#include "platform/services/Attribution.h"
#include "platform/services/BuildSettings.h"
#include "publisher_sdk/AdNetworkSettings.h"
#include "publisher_sdk/AdsManager.h"
#include "publisher_sdk/AttributionAdDataSender.h"
#include "publisher_sdk/EventTracker.h"
#include "publisher_sdk/PublisherBuildSettings.h"
#include "publisher_sdk/SocialSdkInitializer.h"

namespace Quillon {

using Platform::LogType;
using Platform::Services::AdMediation;
using Platform::Services::HandlerKey;

namespace {
// Fixed keys without an owner object. A repeated boot can remove the handler stored under the same
// key before adding it again, so an event is not handled twice.
const HandlerKey mediationReadyKey{nullptr, "Vimsy.OnMediationInitialized"};
const HandlerKey revenueKey{nullptr, "AttributionAdDataSender.SendAdData"};
constexpr const char* mediationSdkName = "Ad Mediation SDK";
}  // namespace

// Holds what the boot stages leave for each other and for the logger. It cannot be copied, because
// the destructor hands back the default logger and a dying copy would do so too early.
struct Vimsy::State {
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        // Restores the earlier logger only while the filtering one is still installed, so a logger
        // set by someone else since then stays.
        if (&Platform::Log::DefaultLogger() == vimsyLogger.get()) AssignLogger(replacedLogger);
    }

    // The asset belongs to the resources, which stay mounted for the run.
    Platform::Handle<VimsySettings> settings;
    // Null until PrepareLogger has run, which is why the filtering logger tests it before
    // forwarding.
    std::shared_ptr<Platform::ILogger> platformLogger;
    std::shared_ptr<VimsyLogger> vimsyLogger = std::make_shared<VimsyLogger>();
    // The default logger that was replaced: platformLogger writes through it.
    std::shared_ptr<Platform::ILogger> replacedLogger;
};

Vimsy::State& Vimsy::Current() { return Platform::Runtime::Current().GetService<State>(); }

const VimsySettings* Vimsy::Settings() { return Current().settings.Get(); }

// Changes the loaded asset in memory and does nothing when none is loaded. The filter reads the
// flag anew for each message, so the change takes effect at once.
void Vimsy::SetVerboseLogging(bool isVerbose) {
    State& state = Current();
    if (state.settings) state.settings->verboseLogging = isVerbose;
}

// ---- before the first scene -----------------------------------------------------

void Vimsy::AfterAssembliesLoaded() {
    // The logger comes last: on a first boot, the messages of the two loading steps still go to
    // the logger installed before, not to the filter, which would drop them unless verbose logging
    // is on.
    LoadVimsySettings();
    LoadBuildSettings();
    PrepareLogger();
}

// The build settings file ships beside the built-in resources. An
// application that installed build settings of its own keeps them.
void Vimsy::LoadBuildSettings() {
    using Platform::Services::BuildSettings;
    // Without mounted resources there is no directory to take the file from.
    if (!BuildSettings::Current().Empty() || !Platform::Resources::IsMounted()) return;
    try {
        BuildSettings::Install(
            BuildSettings::LoadFile(Platform::Resources::Library().Directory() / PublisherBuildSettings::FileName));
    } catch (const Platform::Services::BuildSettingsError& error) {
        // Reported but not passed on. The settings then stay empty, and Initialize runs into that
        // when it asks for the mediation key.
        Platform::Log::Error(std::string("[VIMSY] ") + error.what());
    }
}

void Vimsy::LoadVimsySettings() {
    // Looks under the expected name first and searches more widely only when that finds nothing.
    // Two assets under that name therefore end in the error below without a second search, and the
    // stored handle is left as it was.
    std::vector<VimsySettings*> found = Platform::Resources::LoadAll<VimsySettings>("VimsySettings");
    if (found.empty()) {
        Platform::Log::Info("NOT found, search all");
        found = Platform::Resources::LoadAll<VimsySettings>("");
    }
    if (found.size() != 1) {
        Platform::Log::Error(
            "[VIMSY] Found 0 or multiple VimsySettingss in Resources folder. There should only be one.");
        return;
    }
    Current().settings = found.front();
}

void Vimsy::PrepareLogger() {
    State& state = Current();
    // Booting twice must not make the filtering logger write into itself.
    if (&Platform::Log::DefaultLogger() != state.vimsyLogger.get()) {
        // Both members are set together: platformLogger gets only a raw pointer, and
        // replacedLogger keeps its target alive.
        state.replacedLogger = Platform::Log::DefaultLoggerShared();
        state.platformLogger = std::make_shared<Platform::Logger>(state.replacedLogger.get());
    }
    UseVimsyLogger();
}

void Vimsy::UseVimsyLogger() {
    State& state = Current();
    // Written straight to platformLogger, as the filter would drop the line unless verbose logging
    // is on. PrepareLogger must have filled that pointer, since it is used here without a test.
    state.platformLogger->Log(LogType::Log, "[VIMSY] Using Vimsy logger");
    AssignLogger(state.vimsyLogger);
}

void Vimsy::AssignLogger(std::shared_ptr<Platform::ILogger> logger) {
    Platform::Log::SetDefaultLogger(std::move(logger));
}

// ---- after the first scene --------------------------------------------------------

void Vimsy::AfterSceneLoad() {
    Platform::Log::Info("[VIMSY] Initialize..");
    Initialize();
}

void Vimsy::Initialize() {
    Platform::Log::Info(std::string("[VIMSY] Initializing ") + mediationSdkName);
    AdMediation& mediation = AdMediation::Instance();
    mediation.OnSdkInitializedEvent.Unsubscribe(mediationReadyKey);
    // Subscribed before InitializeSdk is called, so that the completion cannot arrive unheard.
    mediation.OnSdkInitializedEvent.Subscribe(mediationReadyKey, &Vimsy::OnMediationInitialized);
    std::string sdkKey;
    try {
        sdkKey = PublisherBuildSettings::ReadMediationSdkKey(Platform::Services::BuildSettings::Current());
    } catch (const Platform::Services::BuildSettingsError& error) {
        Platform::Log::Error(std::string("[VIMSY] ") + error.what() + "; the mediation SDK is not started");
        // Ends the boot: the SDK is not started, so the steps in OnMediationInitialized do not
        // follow from this call.
        return;
    }
    mediation.SetSdkKey(std::move(sdkKey));
    mediation.InitializeSdk();
}

void Vimsy::OnMediationInitialized(const Platform::Services::SdkConfiguration& configuration) {
    State& state = Current();
    // Comes before the ads manager is started below, so the privacy flags are set by the time its
    // units request ads.
    PrepareSettings(configuration);

    Platform::Runtime& runtime = Platform::Runtime::Current();
    // Created only when no instance is alive, and kept across scene loads so that one object
    // serves the later scenes too.
    if (!Platform::Services::AttributionBehaviour::instance) {
        Platform::SceneObject& attribution = runtime.CreateObject(Platform::Services::AttributionBehaviour::ObjectName);
        attribution.AddComponent<Platform::Services::AttributionBehaviour>();
        runtime.KeepAcrossSceneLoads(attribution);
    }

    AdMediation& mediation = AdMediation::Instance();
    // The three formats can share one key because each has its own event object. They are
    // connected before the ads manager starts, so that revenue from the first ad is reported too.
    mediation.Interstitial.OnAdRevenuePaidEvent.Unsubscribe(revenueKey);
    mediation.Rewarded.OnAdRevenuePaidEvent.Unsubscribe(revenueKey);
    mediation.Banner.OnAdRevenuePaidEvent.Unsubscribe(revenueKey);
    mediation.Interstitial.OnAdRevenuePaidEvent.Subscribe(revenueKey, &AttributionAdDataSender::SendAdData);
    mediation.Rewarded.OnAdRevenuePaidEvent.Subscribe(revenueKey, &AttributionAdDataSender::SendAdData);
    mediation.Banner.OnAdRevenuePaidEvent.Subscribe(revenueKey, &AttributionAdDataSender::SendAdData);

    if (state.settings) {
        // The manager shares the asset's record (it writes the show-banner flag
        // back) without owning it: the resources own their assets.
        AdsManager::PrepareManager(std::shared_ptr<AdSettings>(std::shared_ptr<void>(), &state.settings->adSettings));
        // With the flag off the manager is only prepared, and the game has to initialise it
        // itself.
        if (state.settings->adSettings.initializeOnLoad) AdsManager::Initialize(AdType::All);
    } else {
        // Written past the filter: without settings verbose logging cannot be
        // switched on, and this is why the game shows no ads.
        Platform::ILogger& unfiltered = state.platformLogger ? *state.platformLogger : Platform::Log::DefaultLogger();
        unfiltered.Log(LogType::Error,
                       "[VIMSY] No settings asset is loaded: the ads manager stays unprepared and shows no ads");
    }

    // Outside the branch above, so the tracker and the social SDK start even when the ads manager
    // stays unprepared.
    EventTracker::Initialize();

    // Not marked to survive scene loads here, unlike the attribution object: the component does
    // that itself in Awake, and removes this object if another instance is already registered.
    Platform::SceneObject& social = runtime.CreateObject("SocialSdkInitializer");
    social.AddComponent<SocialSdkInitializer>();
}

void Vimsy::PrepareSettings(const Platform::Services::SdkConfiguration&) {
    AdMediation& mediation = AdMediation::Instance();
    mediation.SetHasUserConsent(true);
    mediation.SetDoNotSell(false);
    // Where the ad network's library is missing (the desktop) the bridge
    // throws; the privacy flags above are set, so the boot goes on.
    try {
        AdNetwork::AdNetworkSettings::SetDataProcessingOptions({});
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("[VIMSY] ") + error.what());
    }
    *AdsManager::PRIVACY_STRING = "1---";
}

// ---- the filtering logger -----------------------------------------------------------

bool Vimsy::VimsyLogger::Verbose() {
    // Decides anew for each message. Its last test is what lets the logging methods below use
    // platformLogger without checking it again.
    const State& state = Current();
    return state.settings && state.settings->verboseLogging && state.platformLogger;
}

// This accessor and the ones below pass on to platformLogger whatever the verbose flag says.
// Before that logger exists, the getters answer with a neutral value and the setters do nothing.
Platform::ILogHandler* Vimsy::VimsyLogger::logHandler() const {
    State& state = Current();
    return state.platformLogger ? state.platformLogger->logHandler() : nullptr;
}
void Vimsy::VimsyLogger::SetLogHandler(Platform::ILogHandler* handler) {
    State& state = Current();
    if (state.platformLogger) state.platformLogger->SetLogHandler(handler);
}
bool Vimsy::VimsyLogger::logEnabled() const {
    const State& state = Current();
    // Reports the platform logger's own switch, so it can be true while the filter is dropping
    // messages.
    return state.platformLogger && state.platformLogger->logEnabled();
}
void Vimsy::VimsyLogger::SetLogEnabled(bool enabled) {
    State& state = Current();
    if (state.platformLogger) state.platformLogger->SetLogEnabled(enabled);
}
LogType Vimsy::VimsyLogger::filterLogType() const {
    State& state = Current();
    return state.platformLogger ? state.platformLogger->filterLogType() : LogType::Log;
}
void Vimsy::VimsyLogger::SetFilterLogType(LogType type) {
    State& state = Current();
    if (state.platformLogger) state.platformLogger->SetFilterLogType(type);
}
// The type plays no part: errors get the same answer as plain messages. Unlike Verbose, this does
// not ask whether platformLogger exists.
bool Vimsy::VimsyLogger::IsLogTypeAllowed(LogType) const {
    const State& state = Current();
    return state.settings && state.settings->verboseLogging;
}

// The gate is the same for all severities in this and the following methods, so with verbose
// logging off, warnings and errors are dropped along with plain messages. What must be seen
// regardless has to go to platformLogger directly, as the missing-settings error does.
void Vimsy::VimsyLogger::Log(std::string_view message) {
    if (Verbose()) Current().platformLogger->Log(message);
}
void Vimsy::VimsyLogger::Log(std::string_view tag, std::string_view message) {
    if (Verbose()) Current().platformLogger->Log(tag, message);
}
void Vimsy::VimsyLogger::Log(std::string_view tag, std::string_view message, const Platform::EngineObject* context) {
    if (Verbose()) Current().platformLogger->Log(tag, message, context);
}
void Vimsy::VimsyLogger::Log(LogType type, std::string_view message) {
    if (Verbose()) Current().platformLogger->Log(type, message);
}
void Vimsy::VimsyLogger::Log(LogType type, std::string_view message, const Platform::EngineObject* context) {
    if (Verbose()) Current().platformLogger->Log(type, message, context);
}
void Vimsy::VimsyLogger::Log(LogType type, std::string_view tag, std::string_view message) {
    if (Verbose()) Current().platformLogger->Log(type, tag, message);
}
void Vimsy::VimsyLogger::Log(LogType type, std::string_view tag, std::string_view message,
                             const Platform::EngineObject* context) {
    if (Verbose()) Current().platformLogger->Log(type, tag, message, context);
}
void Vimsy::VimsyLogger::LogWarning(std::string_view tag, std::string_view message) {
    if (Verbose()) Current().platformLogger->LogWarning(tag, message);
}
void Vimsy::VimsyLogger::LogWarning(std::string_view tag, std::string_view message,
                                    const Platform::EngineObject* context) {
    if (Verbose()) Current().platformLogger->LogWarning(tag, message, context);
}
void Vimsy::VimsyLogger::LogError(std::string_view tag, std::string_view message) {
    if (Verbose()) Current().platformLogger->LogWarning(tag, message);
}
void Vimsy::VimsyLogger::LogError(std::string_view tag, std::string_view message,
                                  const Platform::EngineObject* context) {
    if (Verbose()) Current().platformLogger->LogWarning(tag, message, context);
}
// Format and arguments are handed on as they are, so no text is put together for a dropped
// message.
void Vimsy::VimsyLogger::LogFormat(LogType type, std::string_view format, std::span<const std::string> args) {
    if (Verbose()) Current().platformLogger->LogFormat(type, format, args);
}
void Vimsy::VimsyLogger::LogFormat(LogType type, const Platform::EngineObject* context, std::string_view format,
                                   std::span<const std::string> args) {
    if (Verbose()) Current().platformLogger->LogFormat(type, context, format, args);
}
// Exceptions pass the same gate: one reported through this logger leaves no line while verbose
// logging is off.
void Vimsy::VimsyLogger::LogException(const std::exception& exception) {
    if (Verbose()) Current().platformLogger->LogException(exception);
}
void Vimsy::VimsyLogger::LogException(const std::exception& exception, const Platform::EngineObject* context) {
    if (Verbose()) Current().platformLogger->LogException(exception, context);
}

}  // namespace Quillon
