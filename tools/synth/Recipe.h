#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

// Attack and decay to the sustain level while the note is held, then release to silence (seconds).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.05f;
};

struct Filter {
    FilterKind kind = FilterKind::None;
    float cutoff = 2000;     // Hz at the start of the note
    float cutoffEnd = 0;     // Hz at the end of the note; 0 keeps the start value
    float resonance = 0.7f;  // Q
};

// One oscillator with its envelope and filter: an instrument of a song or a layer of an effect.
struct Voice {
    Wave wave = Wave::Sine;
    float duty = 0.5f;  // pulse width of the square
    Envelope envelope;
    Filter filter;
    float gain = 1;
    float sweep = 0;         // semitones the pitch glides over sweepTime
    float sweepTime = 0;     // seconds; 0 glides over the whole held note
    float vibratoRate = 0;   // Hz
    float vibratoDepth = 0;  // semitones
    float pan = 0;           // -1 left to 1 right (songs)
};

// An effect layer: one note of a voice.
struct Layer {
    Voice voice;
    float frequency = 440;
    float start = 0;      // seconds
    float length = 0.1f;  // held seconds, before the release
};

struct Effect {
    std::string name;     // output path below Sound/, e.g. "SFX_Hit" (a "/" makes a subfolder)
    float volume = 0.8f;  // peak level of the rendered sound
    std::vector<Layer> layers;
};

struct Note {
    double beat = 0;                 // start, in beats from the loop start
    double beats = 1;                // held length in beats, before the gate
    std::vector<float> frequencies;  // a chord when several
};

struct Track {
    Voice voice;
    float gate = 0.9f;  // share of each note's length that is held
    std::vector<Note> notes;
};

struct Echo {
    float beats = 0;  // delay; 0 is off
    float feedback = 0.3f;
    float mix = 0.3f;
};

// A music loop: its end runs seamlessly into its start.
struct Song {
    std::string name;
    float tempo = 120;  // beats per minute
    int beats = 16;
    float volume = 0.8f;
    Echo echo;
    std::vector<Track> tracks;

    double seconds() const { return beats * 60.0 / tempo; }
};

struct RecipeBook {
    int sampleRate = 44100;
    std::vector<Effect> effects;
    std::vector<Song> songs;
};

// Reads a recipe file's text; on failure answers false with the source name and the place in `error`.
bool ParseRecipes(std::string_view json, std::string_view source, RecipeBook& out, std::string& error);

// Frequency of a note name such as "A4", "F#3" or "Bb2"; 0 when it is not one.
float NoteFrequency(std::string_view name);

}  // namespace qv::synth
