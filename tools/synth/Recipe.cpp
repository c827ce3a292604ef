/*
 * Reads a JSON recipe book of instruments, sound effects and songs into plain structures, checking
 * it strictly on the way. ParseRecipes reads the instruments first, because the layers of effects
 * and the tracks of songs build their voices on them through ReadVoice. The readers pass along a
 * `where` path that names the spot in the document, and Fail throws it with the message.
 * ParseRecipes catches that, so callers see only a false result and an error text.
 */
#include "tools/synth/Recipe.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qv::synth {
namespace {

using nlohmann::json;

// Thrown by Fail and caught in ParseRecipes, so it does not leave this file.
struct ParseError {
    std::string text;
};

// Being noreturn lets Choice end in a call to it without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw ParseError{where + ": " + what}; }

// Hands back the same reference, so a check can be wrapped around a value in place; nothing is
// copied, and the document has to outlive the result.
const json& Object(const json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "expected an object");
    return j;
}

// Rejecting unknown keys makes a misspelt "volum" an error; otherwise the reader would quietly use
// the default.
void CheckKeys(const json& j, const std::string& where, const std::vector<std::string_view>& allowed) {
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (std::string_view a : allowed) known = known || key == a;
        if (!known) Fail(where, "unknown key \"" + key + "\"");
    }
}

// Only an absent key gives the fallback. A key that is present with another type, null included,
// is an error.
float Number(const json& j, const char* key, float fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) Fail(where + "/" + key, "expected a number");
    return j[key].get<float>();
}

// An absent key and an empty text both come back empty, and callers treat the two alike as not
// given.
std::string Text(const json& j, const char* key, const std::string& where) {
    if (!j.contains(key)) return {};
    if (!j[key].is_string()) Fail(where + "/" + key, "expected a text");
    return j[key].get<std::string>();
}

// Looks a name up in a table and returns the fallback if none is given. For an unknown name the
// message lists the accepted ones, in the map's alphabetical order.
template <class E>
E Choice(const json& j, const char* key, E fallback, const std::map<std::string, E>& choices,
         const std::string& where) {
    const std::string name = Text(j, key, where);
    if (name.empty()) return fallback;
    auto it = choices.find(name);
    if (it != choices.end()) return it->second;
    std::string names;
    for (const auto& [n, e] : choices) names += (names.empty() ? "" : ", ") + n;
    Fail(where + "/" + key, "unknown value \"" + name + "\" (" + names + ")");
}

const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},
                                            {"square", Wave::Square},
                                            {"saw", Wave::Saw},
                                            {"triangle", Wave::Triangle},
                                            {"noise", Wave::Noise}};
const std::map<std::string, FilterKind> kFilters = {{"none", FilterKind::None},
                                                    {"lowpass", FilterKind::LowPass},
                                                    {"highpass", FilterKind::HighPass},
                                                    {"bandpass", FilterKind::BandPass}};

// Voice keys, allowed in instruments, layers and tracks.
const std::vector<std::string_view> kVoiceKeys = {"instrument",  "wave",         "duty",  "envelope",
                                                  "filter",      "gain",         "sweep", "sweepTime",
                                                  "vibratoRate", "vibratoDepth", "pan"};

using Instruments = std::map<std::string, Voice>;

// Reads the voice fields of `j` over a base: the named instrument, else the defaults.
Voice ReadVoice(const json& j, const Instruments& instruments, const std::string& where) {
    // Every field below uses the value already in `v` as its fallback, so the order matters:
    // defaults, then the named instrument, then the keys of `j`. With an instrument gain of 0.5, a
    // layer without "gain" stays at 0.5. `v` is a copy, so the stored instrument does not change.
    Voice v;
    if (const std::string base = Text(j, "instrument", where); !base.empty()) {
        auto it = instruments.find(base);
        if (it == instruments.end()) Fail(where + "/instrument", "no instrument \"" + base + "\"");
        v = it->second;
    }
    v.wave = Choice(j, "wave", v.wave, kWaves, where);
    v.duty = Number(j, "duty", v.duty, where);
    v.gain = Number(j, "gain", v.gain, where);
    v.sweep = Number(j, "sweep", v.sweep, where);
    v.sweepTime = Number(j, "sweepTime", v.sweepTime, where);
    v.vibratoRate = Number(j, "vibratoRate", v.vibratoRate, where);
    v.vibratoDepth = Number(j, "vibratoDepth", v.vibratoDepth, where);
    v.pan = Number(j, "pan", v.pan, where);
    // Merged key by key too: giving only "release" keeps the base's attack, decay and sustain.
    if (j.contains("envelope")) {
        const std::string at = where + "/envelope";
        const json& e = Object(j["envelope"], at);
        CheckKeys(e, at, {"attack", "decay", "sustain", "release"});
        v.envelope.attack = Number(e, "attack", v.envelope.attack, at);
        v.envelope.decay = Number(e, "decay", v.envelope.decay, at);
        v.envelope.sustain = Number(e, "sustain", v.envelope.sustain, at);
        v.envelope.release = Number(e, "release", v.envelope.release, at);
    }
    if (j.contains("filter")) {
        const std::string at = where + "/filter";
        const json& f = Object(j["filter"], at);
        CheckKeys(f, at, {"type", "cutoff", "cutoffEnd", "resonance"});
        // Writing a filter without a type means wanting one, so a base with none becomes a
        // low-pass, while a base that has a filter keeps its kind. An explicit "none" still
        // switches it off.
        v.filter.kind =
            Choice(f, "type", v.filter.kind == FilterKind::None ? FilterKind::LowPass : v.filter.kind, kFilters, at);
        v.filter.cutoff = Number(f, "cutoff", v.filter.cutoff, at);
        v.filter.cutoffEnd = Number(f, "cutoffEnd", v.filter.cutoffEnd, at);
        v.filter.resonance = Number(f, "resonance", v.filter.resonance, at);
        if (v.filter.cutoff <= 0 || v.filter.resonance <= 0) Fail(at, "cutoff and resonance must be positive");
    }
    // Checked on the merged voice, after the base and the overrides are combined.
    if (v.envelope.attack < 0 || v.envelope.decay < 0 || v.envelope.release < 0)
        Fail(where + "/envelope", "times must not be negative");
    return v;
}

// Takes `a` by value, so kVoiceKeys itself stays as it is. The views do not own their text, so the
// names passed in must outlive the result, as literals do.
std::vector<std::string_view> Concat(std::vector<std::string_view> a, std::initializer_list<std::string_view> b) {
    a.insert(a.end(), b);
    return a;
}

// A note name wins if both keys are present, and with neither the pitch is 440 Hz. NoteFrequency
// answers 0 for a bad name, which is why the result is tested for being positive.
float Pitch(const json& j, const std::string& where) {
    if (j.contains("note")) {
        const std::string name = Text(j, "note", where);
        const float f = NoteFrequency(name);
        if (f <= 0) Fail(where + "/note", "not a note name: \"" + name + "\"");
        return f;
    }
    const float f = Number(j, "frequency", 440, where);
    if (f <= 0) Fail(where + "/frequency", "must be positive");
    return f;
}

Effect ReadEffect(const std::string& name, const json& j, const Instruments& instruments, const std::string& where) {
    Object(j, where);
    CheckKeys(j, where, {"volume", "layers"});
    Effect e;
    e.name = name;
    e.volume = Number(j, "volume", e.volume, where);
    // An effect needs at least one layer, so a missing, mistyped or empty list gives the same
    // error.
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
        Fail(where + "/layers", "expected a list of layers");
    for (std::size_t i = 0; i < j["layers"].size(); ++i) {
        const std::string at = where + "/layers/" + std::to_string(i);
        const json& l = Object(j["layers"][i], at);
        CheckKeys(l, at, Concat(kVoiceKeys, {"note", "frequency", "start", "length"}));
        Layer layer;
        layer.voice = ReadVoice(l, instruments, at);
        layer.frequency = Pitch(l, at);
        layer.start = Number(l, "start", layer.start, at);
        layer.length = Number(l, "length", layer.length, at);
        if (layer.start < 0 || layer.length < 0) Fail(at, "start and length must not be negative");
        e.layers.push_back(layer);
    }
    return e;
}

// A pattern: "C4 E4:0.5 r:0.5 C4+E4+G4:2 | x x"; ":n" is the length in beats (default `step`),
// "r" a rest, "x" the track's own pitch, "|" a bar line for the reader.
std::vector<Note> ReadPattern(const std::string& text, float step, float hit, double& length,
                              const std::string& where) {
    // Splits at white space and keeps a running beat. With a step of 1, "C4 E4:0.5 r:0.5" gives C4
    // at beat 0 and E4 at beat 1, and `length` becomes 2.
    std::vector<Note> notes;
    std::istringstream words(text);
    std::string word;
    double beat = 0;
    while (words >> word) {
        // The bar line counts only as a word of its own, so it needs spaces on both sides.
        if (word == "|") continue;
        double beats = step;
        std::string pitch = word;
        if (auto colon = word.find(':'); colon != std::string::npos) {
            pitch = word.substr(0, colon);
            try {
                beats = std::stod(word.substr(colon + 1));
            } catch (const std::exception&) {
                // A length that is not a number, or is too large, becomes 0 and so shares the
                // error below with zero and negative lengths.
                beats = 0;
            }
            if (beats <= 0) Fail(where, "bad length in \"" + word + "\"");
        }
        // A rest adds no note, but the beat still moves on at the end of the loop.
        if (pitch != "r") {
            Note note{beat, beats, {}};
            std::size_t from = 0;
            // The <= lets an empty last name through to the check, so "C4+" is refused: after C4,
            // `from` is 3, equal to the size, and the empty name has no frequency. A plain "C4"
            // also ends with `from` at 3, past its size of 2.
            while (from <= pitch.size()) {
                const std::size_t plus = std::min(pitch.find('+', from), pitch.size());
                const std::string one = pitch.substr(from, plus - from);
                const float f = one == "x" ? hit : NoteFrequency(one);
                if (f <= 0) Fail(where, "not a note: \"" + one + "\" in \"" + word + "\"");
                note.frequencies.push_back(f);
                from = plus + 1;
            }
            notes.push_back(note);
        }
        beat += beats;
    }
    length = beat;
    return notes;
}

Song ReadSong(const std::string& name, const json& j, const Instruments& instruments, const std::string& where) {
    Object(j, where);
    CheckKeys(j, where, {"tempo", "beats", "volume", "echo", "tracks"});
    Song s;
    s.name = name;
    s.tempo = Number(j, "tempo", s.tempo, where);
    const float beats = Number(j, "beats", static_cast<float>(s.beats), where);
    // Numbers are read as float, so a fraction such as 7.5 has to be refused here before the cast
    // would cut it to 7.
    if (beats != std::floor(beats)) Fail(where + "/beats", "must be a whole number");
    s.beats = static_cast<int>(beats);
    s.volume = Number(j, "volume", s.volume, where);
    if (s.tempo <= 0 || s.beats <= 0) Fail(where, "tempo and beats must be positive");
    if (j.contains("echo")) {
        const std::string at = where + "/echo";
        const json& e = Object(j["echo"], at);
        CheckKeys(e, at, {"beats", "feedback", "mix"});
        s.echo.beats = Number(e, "beats", s.echo.beats, at);
        s.echo.feedback = Number(e, "feedback", s.echo.feedback, at);
        s.echo.mix = Number(e, "mix", s.echo.mix, at);
        // Feedback below 1 makes each repeat quieter than the last, so the echo dies away.
        if (s.echo.feedback < 0 || s.echo.feedback >= 1) Fail(at + "/feedback", "must be from 0 to below 1");
    }
    // Unlike an effect's layers, the list of tracks may be empty.
    if (!j.contains("tracks") || !j["tracks"].is_array()) Fail(where + "/tracks", "expected a list of tracks");
    for (std::size_t i = 0; i < j["tracks"].size(); ++i) {
        const std::string at = where + "/tracks/" + std::to_string(i);
        const json& t = Object(j["tracks"][i], at);
        CheckKeys(t, at, Concat(kVoiceKeys, {"pattern", "step", "gate", "hit"}));
        Track track;
        track.voice = ReadVoice(t, instruments, at);
        track.gate = Number(t, "gate", track.gate, at);
        const float step = Number(t, "step", 1, at);
        const std::string hitName = Text(t, "hit", at);
        // The default for "x" is middle C, the pitch NoteFrequency gives for "C4", rounded to two
        // decimals.
        const float hit = hitName.empty() ? 261.63f : NoteFrequency(hitName);
        if (hit <= 0) Fail(at + "/hit", "not a note name: \"" + hitName + "\"");
        double length = 0;
        const std::vector<Note> once = ReadPattern(Text(t, "pattern", at), step, hit, length, at + "/pattern");
        // Catches a missing pattern and one made only of bar lines, and has to come before the
        // division by `length`. A pattern of rests alone has a length and passes.
        if (length <= 0) Fail(at + "/pattern", "empty pattern");
        // The pattern is repeated to fill the song: in 16 beats one of 4 beats plays 4 times,
        // while one of 6 gives 2.67 and is refused. The small tolerance absorbs sums of lengths
        // such as 0.1 that binary cannot hold exactly.
        const double repeats = s.beats / length;
        if (std::abs(repeats - std::round(repeats)) > 1e-6 || repeats < 1)
            Fail(at + "/pattern", "its " + std::to_string(length) + " beats do not fill the song's " +
                                      std::to_string(s.beats) + " beats a whole number of times");
        for (int r = 0; r < static_cast<int>(std::round(repeats)); ++r)
            for (Note n : once) {
                // `n` is a copy, so the shift does not build up between rounds: beat 1 of a 4 beat
                // pattern falls at 2 * 4 + 1 = 9 in the third round.
                n.beat += r * length;
                track.notes.push_back(n);
            }
        s.tracks.push_back(std::move(track));
    }
    return s;
}

}  // namespace

// Accepts a capital letter A to G, an optional # or b, and one octave digit from 0 to 8. Anything
// else gives 0, which no real note has, so callers use it as the sign of a bad name.
float NoteFrequency(std::string_view name) {
    // Octaves begin at C, so A and B are the highest entries although they come first by letter.
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semitone = kSemitone[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') ++semitone, ++i;
    else if (name[i] == 'b') --semitone, ++i;
    // The length is tested first, so "C#", where `i` is already at the end, returns before name[i]
    // is read.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0;
    const int octave = name[i] - '0';
    // A flat or sharp may leave the octave without special care: Cb4 has semitone -1 and gives 12
    // * 5 - 1 = 59, the same as B3. A4 gives 60 + 9 = 69, the 440 Hz reference below.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

// Fills a local book and moves it to `out` only when everything has been read, so a failure leaves
// `out` as it was and sets `error`.
bool ParseRecipes(std::string_view text, std::string_view source, RecipeBook& out, std::string& error) {
    const std::string where(source);
    try {
        const json root = json::parse(text);
        Object(root, where);
        CheckKeys(root, where, {"sampleRate", "instruments", "effects", "music"});
        RecipeBook book;
        book.sampleRate = static_cast<int>(Number(root, "sampleRate", static_cast<float>(book.sampleRate), where));
        if (book.sampleRate < 8000 || book.sampleRate > 96000) Fail(where + "/sampleRate", "must be 8000 to 96000");
        Instruments instruments;
        if (root.contains("instruments"))
            for (const auto& [name, j] : Object(root["instruments"], where + "/instruments").items()) {
                const std::string at = where + "/instruments/" + name;
                CheckKeys(Object(j, at), at, kVoiceKeys);
                // The JSON library walks an object's keys in alphabetical order, and an instrument
                // can build only on those already stored. So "lead" may name "bass" as its base,
                // but "bass" cannot name "lead".
                instruments[name] = ReadVoice(j, instruments, at);
            }
        if (root.contains("effects"))
            for (const auto& [name, j] : Object(root["effects"], where + "/effects").items())
                book.effects.push_back(ReadEffect(name, j, instruments, where + "/effects/" + name));
        if (root.contains("music"))
            for (const auto& [name, j] : Object(root["music"], where + "/music").items())
                book.songs.push_back(ReadSong(name, j, instruments, where + "/music/" + name));
        out = std::move(book);
        return true;
    } catch (const ParseError& e) {
        error = e.text;
    } catch (const json::exception& e) {
        // Syntax errors from json::parse arrive here, and only the source name can be put in front
        // of them.
        error = where + ": " + e.what();
    }
    return false;
}

}  // namespace qv::synth
