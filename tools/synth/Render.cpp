/*
 * Turns a recipe's effects and songs into 16-bit PCM. RenderNote synthesizes one note into a float
 * buffer of its own, passing an oscillator through the filter, the envelope and the voice's gain.
 * RenderEffect adds these buffers into one mono mix that grows as needed, while RenderSong adds
 * them into two channels of fixed length, wrapping at the end, and then applies the echo. ToPcm
 * comes last because it scales by the peak of the finished mix, so levels before it are only
 * relative to each other.
 */
#include "tools/synth/Render.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace qv::synth {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Deterministic noise: the same recipe always renders the same samples.
class Noise {
public:
    // A zero state would stay zero through every shift and xor, so a zero seed is swapped for a
    // fixed non-zero one.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ / 4294967295.0 * 2.0 - 1.0);
    }

private:
    std::uint32_t state_;
};

// Hashes the name, then folds in the index, so layers or notes of one recipe get different noise.
// Renaming or reordering them changes the noise they render.
std::uint32_t Seed(std::string_view name, std::size_t index) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return (h ^ static_cast<std::uint32_t>(index * 2654435761u)) * 16777619u;
}

// Softens the steps of square and saw waves so high notes do not alias into harsh tones.
double PolyBlep(double t, double dt) {
    // Just after a step the correction runs from -1 at t = 0 up to 0 at t = dt. A saw at phase 0
    // thus gives -1 + 1 = 0, the middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// The release starts from the level the held curve has at `hold`, so a note let go during its
// attack or decay fades without a jump. Decay and release are quadratic: with sustain 0.7, halfway
// through the decay gives 0.7 + 0.3 * 0.25 = 0.775.
float EnvelopeAt(const Envelope& e, double t, double hold) {
    auto held = [&e](double at) {
        if (at < e.attack) return at / e.attack;
        const double x = e.decay > 0 ? std::min((at - e.attack) / e.decay, 1.0) : 1.0;
        return e.sustain + (1 - e.sustain) * (1 - x) * (1 - x);
    };
    if (t < hold) return static_cast<float>(held(t));
    if (e.release <= 0) return 0;
    const double x = std::min((t - hold) / e.release, 1.0);
    return static_cast<float>(held(hold) * (1 - x) * (1 - x));
}

// A state-variable filter in its stable trapezoidal form.
class StateVariableFilter {
public:
    // The cutoff is capped at 0.45 of the rate (19845 Hz at 44100) because the tangent runs off to
    // infinity at half the rate. The filter's memory is left alone, so retuning in the middle of a
    // note is possible.
    void Tune(double cutoff, double q, int rate) {
        const double g = std::tan(std::numbers::pi * std::min(cutoff, 0.45 * rate) / rate);
        k_ = 1 / q;
        a1_ = 1 / (1 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // Needs Tune first, then one call per sample in order, since ic1_ and ic2_ carry the state
    // from each sample to the next.
    double Process(double x, FilterKind kind) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (kind) {
            case FilterKind::LowPass: return v2;
            case FilterKind::HighPass: return x - k_ * v1 - v2;
            case FilterKind::BandPass: return v1;
            case FilterKind::None: break;
        }
        return x;
    }

private:
    double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

std::size_t Frames(double seconds, int rate) { return static_cast<std::size_t>(std::lround(seconds * rate)); }

// One note of a voice: `hold` seconds held, then its release, in `frames` samples.
std::vector<float> RenderNote(const Voice& v, float frequency, double hold, int rate, std::uint32_t seed,
                              std::size_t frames) {
    const double total = hold + v.envelope.release;
    std::vector<float> out(frames);
    Noise noise(seed);
    StateVariableFilter filter;
    const double cutoffEnd = v.filter.cutoffEnd > 0 ? v.filter.cutoffEnd : v.filter.cutoff;
    // The floor of one millisecond keeps the division by sweepTime valid for a note with no held
    // time.
    const double sweepTime = v.sweepTime > 0 ? v.sweepTime : std::max(hold, 1e-3);
    const bool bends = v.sweep != 0 || v.vibratoDepth != 0;
    const bool filterMoves = cutoffEnd != v.filter.cutoff;
    if (v.filter.kind != FilterKind::None) filter.Tune(v.filter.cutoff, v.filter.resonance, rate);
    // The noise clock starts full so that the first sample already draws a value instead of
    // holding the initial 0.
    double phase = 0, noiseClock = 1;
    float noiseValue = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double f = frequency;
        if (bends) {
            double semitones = v.sweep * std::min(t / sweepTime, 1.0);
            if (v.vibratoDepth != 0) semitones += v.vibratoDepth * std::sin(kTau * v.vibratoRate * t);
            // Twelve semitones double the frequency: a sweep of -12 is at -6 halfway, which takes
            // 440 Hz to about 311 Hz.
            f *= std::exp2(semitones / 12);
        }
        const double dt = std::min(f / rate, 0.5);
        double s = 0;
        switch (v.wave) {
            case Wave::Sine: s = std::sin(kTau * phase); break;
            case Wave::Square:
                // The square steps up at phase 0 and down at `duty`, so each edge gets its own
                // correction; the second call shifts the phase to put the falling edge at 0.
                s = (phase < v.duty ? 1.0 : -1.0) + PolyBlep(phase, dt) -
                    PolyBlep(std::fmod(phase + 1 - v.duty, 1.0), dt);
                break;
            case Wave::Saw: s = 2 * phase - 1 - PolyBlep(phase, dt); break;
            case Wave::Triangle: s = 2 * std::abs(2 * phase - 1) - 1; break;
            case Wave::Noise:
                // Frequency sets how often noise changes: 4410 Hz at a rate of 44100 holds each
                // value for about ten samples.
                noiseClock += f / rate;
                if (noiseClock >= 1) {
                    noiseClock -= std::floor(noiseClock);
                    noiseValue = noise.Next();
                }
                s = noiseValue;
                break;
        }
        // Accumulating the phase keeps the wave continuous while the pitch bends; computing it
        // from t and the current frequency would make it jump.
        phase += dt;
        phase -= std::floor(phase);
        if (v.filter.kind != FilterKind::None) {
            // Retuning every 16 samples saves most of the tan and pow calls. The cutoff moves by
            // equal ratios over hold and release together: from 2000 to 500 Hz it passes 1000 Hz
            // at the midpoint.
            if (filterMoves && i % 16 == 0)
                filter.Tune(v.filter.cutoff * std::pow(cutoffEnd / v.filter.cutoff, t / total), v.filter.resonance,
                            rate);
            s = filter.Process(s, v.filter.kind);
        }
        out[i] = static_cast<float>(s * EnvelopeAt(v.envelope, t, hold) * v.gain);
    }
    return out;
}

// Expects at least one channel, all of equal length. They share one peak, which keeps the stereo
// balance: peak 1.6 at volume 0.8 scales everything by 0.5. Silence gets scale 0 to avoid dividing
// by zero.
PcmSound ToPcm(const std::vector<std::vector<float>>& channels, float volume, int rate) {
    float peak = 0;
    for (const auto& c : channels)
        for (float s : c) peak = std::max(peak, std::abs(s));
    const float scale = peak > 0 ? volume / peak : 0;
    PcmSound pcm;
    pcm.channels = static_cast<int>(channels.size());
    pcm.sampleRate = rate;
    const std::size_t frames = channels.front().size();
    pcm.samples.resize(frames * channels.size());
    for (std::size_t i = 0; i < frames; ++i)
        for (std::size_t c = 0; c < channels.size(); ++c) {
            const float s = std::clamp(channels[c][i] * scale, -1.0f, 1.0f);
            pcm.samples[i * channels.size() + c] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
        }
    return pcm;
}

// A ping-pong echo over a loop: the delay line reads across the loop's end, and a few passes let the
// tail that wraps around settle, so the loop stays seamless.
void AddEcho(std::vector<float>& left, std::vector<float>& right, const Echo& echo, double secondsPerBeat, int rate) {
    const std::size_t n = left.size();
    // A delay of a whole number of loops comes out as 0 and, like a zero echo, leaves the mix dry.
    const auto delay = static_cast<std::size_t>(std::lround(echo.beats * secondsPerBeat * rate)) % n;
    if (echo.beats <= 0 || delay == 0) return;
    std::vector<float> wetL(n, 0), wetR(n, 0);
    for (int pass = 0; pass < 4; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + n - delay) % n;
            // Feedback crosses sides: with feedback 0.3, a click of 1 on the left returns as 1
            // left, 0.3 right, then 0.09 left.
            wetL[i] = left[j] + echo.feedback * wetR[j];
            wetR[i] = right[j] + echo.feedback * wetL[j];
        }
    // The wet signal is added only after the last pass, because every pass reads the dry channels.
    for (std::size_t i = 0; i < n; ++i) {
        left[i] += echo.mix * wetL[i];
        right[i] += echo.mix * wetR[i];
    }
}

}  // namespace

PcmSound RenderEffect(const Effect& effect, int rate) {
    std::vector<float> mix;
    for (std::size_t i = 0; i < effect.layers.size(); ++i) {
        const Layer& layer = effect.layers[i];
        // Both ends are rounded to frames, so the sound is as long as its latest layer to the frame.
        const std::size_t offset = Frames(layer.start, rate);
        const std::size_t end = Frames(layer.start + layer.length + layer.voice.envelope.release, rate);
        const std::vector<float> note =
            RenderNote(layer.voice, layer.frequency, layer.length, rate, Seed(effect.name, i), end - offset);
        if (mix.size() < offset + note.size()) mix.resize(offset + note.size(), 0.0f);
        for (std::size_t s = 0; s < note.size(); ++s) mix[offset + s] += note[s];
    }
    // An effect with nothing to play still yields one silent sample.
    if (mix.empty()) mix.push_back(0);
    return ToPcm({mix}, effect.volume, rate);
}

PcmSound RenderSong(const Song& song, int rate) {
    const double secondsPerBeat = 60.0 / song.tempo;
    const std::size_t frames = Frames(song.seconds(), rate);
    std::vector<float> left(frames, 0), right(frames, 0);
    // Counts on across tracks and chord notes, so no two notes share an index.
    std::size_t seedIndex = 0;
    for (const Track& track : song.tracks) {
        // Equal-power panning: the squared gains sum to 1, with about 0.707 on each side at the
        // centre.
        const double angle = (std::clamp(track.voice.pan, -1.0f, 1.0f) + 1) * std::numbers::pi / 4;
        const auto gainL = static_cast<float>(std::cos(angle)), gainR = static_cast<float>(std::sin(angle));
        for (const Note& note : track.notes) {
            const std::size_t start = Frames(note.beat * secondsPerBeat, rate);
            const double hold = note.beats * track.gate * secondsPerBeat;
            const std::size_t length = Frames(hold + track.voice.envelope.release, rate);
            for (float f : note.frequencies) {
                const std::vector<float> sound =
                    RenderNote(track.voice, f, hold, rate, Seed(song.name, seedIndex++), length);
                for (std::size_t s = 0; s < sound.size(); ++s) {
                    // The modulo also covers a note longer than the loop, which wraps more than
                    // once.
                    const std::size_t at = (start + s) % frames;
                    left[at] += sound[s] * gainL;
                    right[at] += sound[s] * gainR;
                }
            }
        }
    }
    AddEcho(left, right, song.echo, secondsPerBeat, rate);
    return ToPcm({left, right}, song.volume, rate);
}

}  // namespace qv::synth
