/*
 * Tells the level data's reader how sound effects and music loops are written, and checks what it
 * reads. RegisterAudioTypes names the kinds and their fields; the validators attached to them
 * report each bad value against its field through the ReadContext. Layers and tracks are checked
 * one by one, while the two asset kinds check what concerns them as a whole, such as tracks that
 * must fit together. The lengths computed here serve those checks as well as other callers.
 */
#include "platform/audio/SoundAssets.h"

#include <algorithm>
#include <string>

#include "platform/content/FieldChecks.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"

namespace Platform {

namespace {

// Above this a step is no note a listener could hear as one.
constexpr float longestSeconds = 30.0f;

// Each time is limited on its own, not their sum: a layer that starts at 30, lasts 30 and fades
// for 30 seconds passes, and ends at 90.
void ValidateLayer(const SoundLayer& layer, ReadContext& context) {
    RequireBetween(layer.fromHz, 20.0, 20000.0, "fromHz", context);
    RequireBetween(layer.toHz, 20.0, 20000.0, "toHz", context);
    RequireBetween(layer.start, 0.0, longestSeconds, "start", context);
    // Unlike the attack and the release, the duration may not be zero.
    RequireBetween(layer.duration, 0.001, longestSeconds, "duration", context);
    RequireBetween(layer.attack, 0.0, longestSeconds, "attack", context);
    RequireBetween(layer.release, 0.0, longestSeconds, "release", context);
    RequireBetween(layer.volume, 0.0, 1.0, "volume", context);
}

void ValidateTrack(const MusicTrack& track, ReadContext& context) {
    RequireBetween(track.volume, 0.0, 1.0, "volume", context);
    RequireBetween(track.octave, -4.0, 4.0, "octave", context);
    // Counted in steps rather than seconds, so the same value sounds longer at a slower tempo.
    RequireBetween(track.noteLength, 0.01, 64.0, "noteLength", context);
    RequireBetween(track.attack, 0.0, 10.0, "attack", context);
    RequireBetween(track.release, 0.0, 10.0, "release", context);
    RequireBetween(track.pitchDrop, 0.0, 48.0, "pitchDrop", context);
    if (track.steps.empty()) context.FieldError("steps", "a track needs at least one step");
    // Only the upper end is checked, because a negative entry is a rest. The limit of 48 semitones
    // is four octaves.
    for (std::size_t i = 0; i < track.steps.size(); ++i)
        if (track.steps[i] > 48) {
            context.FieldError("steps", "entry " + std::to_string(i) + " is " + std::to_string(track.steps[i]) +
                                            " semitones above the root: at most 48");
            // One report per track is enough; the rest of its steps are not looked at.
            break;
        }
}

}  // namespace

// Takes the latest end, not the sum, since layers overlap. Layers ending at 0.2 + 0.1 + 0.05 =
// 0.35 and 0 + 0.3 + 0.02 = 0.32 give 0.35. The attack adds nothing, and an effect without layers
// gives 0.
float SoundEffect::Length() const {
    float end = 0.0f;
    for (const SoundLayer& layer : _layers) end = std::max(end, layer.start + layer.duration + layer.release);
    return end;
}

void SoundEffect::Describe(TypeBuilder<SoundEffect>& type) {
    type.Field("layers", &SoundEffect::_layers).Validate([](const SoundEffect& effect, ReadContext& context) {
        if (effect._layers.empty()) context.FieldError("layers", "an effect needs at least one layer");
    });
}

// Tracks of 16, 8 and 4 steps make a loop of 16. Without tracks the result is 0.
std::size_t MusicLoop::Steps() const {
    std::size_t steps = 0;
    for (const MusicTrack& track : _tracks) steps = std::max(steps, track.steps.size());
    return steps;
}

void MusicLoop::Describe(TypeBuilder<MusicLoop>& type) {
    type.Field("tempo", &MusicLoop::_tempo)
        .Field("stepsPerBeat", &MusicLoop::_stepsPerBeat)
        .Field("rootNote", &MusicLoop::_rootNote)
        .Field("tracks", &MusicLoop::_tracks)
        .Validate([](const MusicLoop& loop, ReadContext& context) {
            RequireBetween(loop._tempo, 20.0, 400.0, "tempo", context);
            RequireBetween(loop._stepsPerBeat, 1.0, 16.0, "stepsPerBeat", context);
            // Twelve numbers make an octave, so the root may lie anywhere within seven of them.
            RequireBetween(loop._rootNote, 12.0, 96.0, "rootNote", context);
            if (loop._tracks.empty()) context.FieldError("tracks", "a loop needs at least one track");
            // A shorter track repeats; one that does not fit a whole number
            // of times would jump at the loop's seam.
            const std::size_t steps = loop.Steps();
            for (std::size_t i = 0; i < loop._tracks.size(); ++i) {
                const std::size_t own = loop._tracks[i].steps.size();
                // An empty track is skipped, as a remainder by zero is undefined; ValidateTrack
                // reports it. Beside a track of 16 steps, one of 8 fits twice, while one of 6
                // leaves 4 over and is refused.
                if (own > 0 && steps % own != 0) {
                    context.FieldError("tracks", "track " + std::to_string(i) + " has " + std::to_string(own) +
                                                     " steps, which do not divide the loop's " + std::to_string(steps));
                    break;
                }
            }
            // Length divides by the tempo and the steps per beat, so both must be above zero
            // before it is called. At tempo 100 with 2 steps per beat a step lasts 0.3 seconds:
            // 384 steps take 115.2 seconds and pass, 416 take 124.8 and do not.
            if (loop._tempo > 0.0f && loop._stepsPerBeat > 0 && loop.Length() > 120.0f)
                context.FieldError("tracks", "the loop lasts " + NumberText(loop.Length()) + " seconds: at most 120");
        });
}

// The strings are the names the registry knows these kinds and fields by, so renaming one here
// also means changing the level data that uses it.
void RegisterAudioTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.RegisterEnum<Waveform>("Waveform", {{"Sine", Waveform::Sine},
                                                 {"Triangle", Waveform::Triangle},
                                                 {"Square", Waveform::Square},
                                                 {"Saw", Waveform::Saw},
                                                 {"Noise", Waveform::Noise}});
    // ValidateLayer is attached to the record itself, so the effect's own check only has to ask
    // whether there are layers at all.
    registry.RegisterRecord<SoundLayer>("SoundLayer", [](TypeBuilder<SoundLayer>& type) {
        type.Field("wave", &SoundLayer::wave)
            .Field("fromHz", &SoundLayer::fromHz)
            .Field("toHz", &SoundLayer::toHz)
            .Field("start", &SoundLayer::start)
            .Field("duration", &SoundLayer::duration)
            .Field("attack", &SoundLayer::attack)
            .Field("release", &SoundLayer::release)
            .Field("volume", &SoundLayer::volume)
            .Validate(&ValidateLayer);
    });
    // ValidateTrack sees one track alone; how its steps fit the other tracks is left to the loop's
    // check.
    registry.RegisterRecord<MusicTrack>("MusicTrack", [](TypeBuilder<MusicTrack>& type) {
        type.Field("wave", &MusicTrack::wave)
            .Field("volume", &MusicTrack::volume)
            .Field("octave", &MusicTrack::octave)
            .Field("noteLength", &MusicTrack::noteLength)
            .Field("attack", &MusicTrack::attack)
            .Field("release", &MusicTrack::release)
            .Field("pitchDrop", &MusicTrack::pitchDrop)
            .Field("steps", &MusicTrack::steps)
            .Validate(&ValidateTrack);
    });
    registry.RegisterAsset<SoundEffect>("SoundEffect", &SoundEffect::Describe);
    registry.RegisterAsset<MusicLoop>("MusicLoop", &MusicLoop::Describe);
}

}  // namespace Platform
