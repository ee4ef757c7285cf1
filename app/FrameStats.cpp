/*
 * Turns the frame times collected during a run into a frame rate and percentiles, and writes them
 * as one line of text. Summarize reads the stored seconds and the run's start without changing
 * either, so it can be called in mid-run; Print calls it afresh each time.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <iomanip>

namespace Brezzo {

namespace {
// The nearest-rank percentile of sorted figures: the smallest value that at
// least `percent` of them do not exceed.
double Percentile(const std::vector<double>& sorted, double percent) {
    // With 5 values, 50 percent gives ceil(2.5) = 3, the third smallest, and 99 percent gives
    // ceil(4.95) = 5, the largest.
    const auto rank = static_cast<std::size_t>(std::ceil(percent / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}
}  // namespace

FrameStats::Summary FrameStats::Summarize() const {
    Summary summary;
    summary.frames = static_cast<std::int64_t>(_seconds.size());
    // Percentile needs at least one value, so an empty run leaves here with zeros.
    if (_seconds.empty()) return summary;
    const double run = std::chrono::duration<double>(Clock::now() - _runStart).count();
    if (run > 0.0) summary.framesPerSecond = static_cast<double>(_seconds.size()) / run;
    std::vector<double> sorted = _seconds;
    std::sort(sorted.begin(), sorted.end());
    summary.medianMs = Percentile(sorted, 50.0) * 1000.0;
    summary.p90Ms = Percentile(sorted, 90.0) * 1000.0;
    summary.p99Ms = Percentile(sorted, 99.0) * 1000.0;
    summary.worstMs = sorted.back() * 1000.0;
    return summary;
}

void FrameStats::Print(std::ostream& out) const {
    const Summary s = Summarize();
    out << std::fixed << std::setprecision(1) << "stats: " << s.frames << " frames, " << s.framesPerSecond
        << " fps; frame time p50 " << std::setprecision(2) << s.medianMs << " ms, p90 " << s.p90Ms << " ms, p99 "
        << s.p99Ms << " ms, max " << s.worstMs << " ms\n";
}

}  // namespace Brezzo
