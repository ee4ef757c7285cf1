#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace Platform::Services {

// One paid ad impression as the attribution service records it.
struct AttributionAdRevenue {
    std::string source;  // the mediation platform, as the attribution service names it
    double revenue = 0.0;
    std::string currency;
    std::string adRevenueUnit;
    std::string adRevenueNetwork;
    std::string adRevenuePlacement;
};

// The attribution analytics SDK, simulated: what it is sent is appended, one
// JSON object a line, to the outbox file in the persistent data directory.
// Records are sent only while its behaviour is live; until then they wait,
// and a record whose line cannot be written stays waiting, so none is lost
// (nor written twice: a batch cut short is taken out of the file again).
// Each runtime has its own, with nothing waiting and nothing sent, writing
// to the runtime's data directory.
class Attribution {
public:
    static constexpr const char* OutboxFileName = "AttributionOutbox.jsonl";

    // The SDK of the current runtime.
    static Attribution& Instance();
    explicit Attribution(Runtime& runtime) : _runtime(runtime) {}
    Attribution(const Attribution&) = delete;
    Attribution& operator=(const Attribution&) = delete;

    void TrackAdRevenue(const AttributionAdRevenue& record);
    void TrackEvent(const std::string& eventName);

    // Every record handed to the outbox by this runtime's SDK, oldest first.
    const std::vector<nlohmann::json>& Sent() const { return _sent; }
    std::size_t WaitingCount() const { return _waiting.size(); }
    static std::filesystem::path OutboxPath(const std::filesystem::path& dataDirectory);

    // Writes what is waiting (the live behaviour calls this).
    void Flush();

private:
    void Enqueue(nlohmann::json record);

    Runtime& _runtime;
    std::vector<nlohmann::json> _waiting;
    std::vector<nlohmann::json> _sent;
};

// The attribution SDK's own behaviour; its static live instance is what
// starting the SDK looks for. A second one destroys itself.
class AttributionBehaviour : public Behaviour {
public:
    static constexpr const char* ObjectName = "Attribution";
    static Handle<AttributionBehaviour> instance;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Platform::Services
