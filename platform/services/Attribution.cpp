/*
 * Queues ad revenue and event records as JSON objects and appends them, one per line, to the
 * outbox file. Both tracking calls go through Enqueue, which flushes at once while the static
 * behaviour instance is live; otherwise records pile up until Awake flushes the backlog. Flush
 * moves the whole batch from waiting to sent, or leaves it waiting when the write fails.
 */
#include "platform/services/Attribution.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/runtime/DataProblems.h"
#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"

namespace Platform::Services {

Handle<AttributionBehaviour> AttributionBehaviour::instance;

Attribution& Attribution::Instance() { return Runtime::Current().GetService<Attribution>(); }

std::filesystem::path Attribution::OutboxPath(const std::filesystem::path& dataDirectory) {
    return dataDirectory / OutboxFileName;
}

void Attribution::TrackAdRevenue(const AttributionAdRevenue& record) {
    Enqueue({{"kind", "adRevenue"},
             {"source", record.source},
             {"revenue", record.revenue},
             {"currency", record.currency},
             {"adRevenueUnit", record.adRevenueUnit},
             {"adRevenueNetwork", record.adRevenueNetwork},
             {"adRevenuePlacement", record.adRevenuePlacement}});
}

void Attribution::TrackEvent(const std::string& eventName) { Enqueue({{"kind", "event"}, {"name", eventName}}); }

void Attribution::Enqueue(nlohmann::json record) {
    _waiting.push_back(std::move(record));
    if (AttributionBehaviour::instance) Flush();
}

void Attribution::Flush() {
    if (_waiting.empty()) return;
    const std::filesystem::path& dataDirectory = _runtime.DataDirectory();
    // With no data directory nothing is written, yet the batch still moves to the sent list.
    if (!dataDirectory.empty()) {
        const std::filesystem::path path = OutboxPath(dataDirectory);
        // The length before the append is the rollback point: with 200 bytes on disk, a batch cut
        // short at 230 is truncated back to 200. A file that does not exist yet counts as 0.
        std::error_code sizeError;
        const std::uintmax_t sizeBefore =
            std::filesystem::exists(path, sizeError) ? std::filesystem::file_size(path, sizeError) : 0;
        std::string lines;
        for (const auto& record : _waiting) lines += record.dump() + '\n';
        // Cleared so that the report below cannot quote an errno left by an earlier call.
        errno = 0;
        std::ofstream out(path, std::ios::app | std::ios::binary);
        out << lines;
        out.flush();
        if (!out) {
            const int error = errno;
            out.close();
            // A write cut short (a full disk) leaves part of the batch behind,
            // which the next try would write again after a broken line: the
            // outbox goes back to what it held, and the whole batch waits.
            std::error_code ignored;
            // If the old size could not be read, sizeBefore is no usable length, and truncating to
            // it could destroy earlier records.
            if (!sizeError && std::filesystem::is_regular_file(path, ignored))
                std::filesystem::resize_file(path, sizeBefore, ignored);
            Log::Warning("[Attribution] Could not write to " + path.string() + "; the records wait for the next try");
            // Past the filtered log: records still waiting at exit are lost.
            DataProblems::Of(_runtime).Report(
                path, DataProblems::Kind::NotSent,
                "the attribution outbox '" + path.string() + "' cannot be written (" +
                    (error != 0 ? std::strerror(error) : "the write failed") +
                    "); its records wait in memory for the next try, and are lost if the game ends first");
            return;
        }
        DataProblems::Of(_runtime).Resolved(path);
    }
    _sent.insert(_sent.end(), _waiting.begin(), _waiting.end());
    _waiting.clear();
}

void AttributionBehaviour::Awake() {
    if (instance && instance.Get() != this) {
        GetSceneObject().GetRuntime().DestroyImmediate(GetSceneObject());
        return;
    }
    instance = this;
    Attribution::Instance().Flush();
}

void AttributionBehaviour::OnDestroy() {
    // The check keeps a duplicate that is being destroyed from clearing the handle to the live
    // instance.
    if (instance.Get() == this) instance.Reset();
}

}  // namespace Platform::Services
