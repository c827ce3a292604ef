/*
 * Turns sound recipes written as JSON into samples and checks length, channels, loudness and
 * repeatability, then checks the sounds the game itself uses. The synth tests parse a small recipe
 * book in memory and render its effect and its song directly. Note names and faulty recipes are
 * tested on their own, the latter by the path in the error text. The generated sounds are loaded
 * as ordinary clips through the resource system.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/audio/AudioClip.h"
#include "tests/support/EngineTest.h"
#include "tools/synth/Recipe.h"
#include "tools/synth/Render.h"

namespace qv::test {
namespace {

using namespace qv::synth;

// The pluck pattern adds up to 1 + 2 + 0.5 + 0.25 + 0.25 = 4 beats and the square one to 4 × 0.5 =
// 2, so they fill the 8 beats by repeating twice and four times.
constexpr const char* kRecipes = R"({
  "sampleRate": 22050,
  "instruments": { "pluck": { "wave": "triangle", "envelope": { "attack": 0.01, "decay": 0.1, "sustain": 0.5, "release": 0.2 } } },
  "effects": {
    "SFX_Zap": { "layers": [
      { "wave": "noise", "frequency": 8000, "length": 0.1, "filter": { "type": "highpass", "cutoff": 2000, "cutoffEnd": 500 } },
      { "instrument": "pluck", "note": "A5", "start": 0.25, "length": 0.3, "sweep": -12 } ] }
  },
  "music": {
    "BGM_Tiny": { "tempo": 120, "beats": 8, "echo": { "beats": 0.5, "feedback": 0.4, "mix": 0.3 }, "tracks": [
      { "instrument": "pluck", "pattern": "C4 E4+G4:2 r:0.5 | x:0.25 x:0.25" },
      { "wave": "square", "step": 0.5, "pattern": "C3 C3 G2 G2" } ] }
  }
})";

RecipeBook Parse(const char* text) {
    RecipeBook book;
    std::string error;
    // A fatal assertion cannot be used in a function that returns a value, so a failed parse is
    // recorded and the book is returned as it is.
    EXPECT_TRUE(ParseRecipes(text, "recipes.json", book, error)) << error;
    return book;
}

TEST(SynthTest, RendersTheSameSamplesEveryTimeAtTheRecipesLength) {
    const RecipeBook book = Parse(kRecipes);
    // Checked fatally because the code below indexes the first effect and the first song.
    ASSERT_EQ(book.effects.size(), 1u);
    ASSERT_EQ(book.songs.size(), 1u);

    const PcmSound zap = RenderEffect(book.effects[0], book.sampleRate);
    // Parsed and rendered a second time from scratch. The noise layer makes this worth checking:
    // its randomness must not differ from one render to the next.
    EXPECT_EQ(zap.samples, RenderEffect(Parse(kRecipes).effects[0], book.sampleRate).samples);
    EXPECT_EQ(zap.channels, 1);
    // The latest layer starts at 0.25 s, holds 0.3 s and releases over 0.2 s.
    EXPECT_NEAR(zap.frameCount() / 22050.0, 0.75, 1.0 / 22050);

    const PcmSound song = RenderSong(book.songs[0], book.sampleRate);
    EXPECT_EQ(song.samples, RenderSong(Parse(kRecipes).songs[0], book.sampleRate).samples);
    EXPECT_EQ(song.channels, 2);
    // The length is exact, so echo and note releases add nothing at the end.
    EXPECT_EQ(song.frameCount(), 4u * 22050u);  // 8 beats at 120 per minute
    int peak = 0;
    for (std::int16_t s : song.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_NEAR(peak / 32767.0, 0.8, 0.01) << "rendered sounds peak at their recipe's volume";
}

// Each semitone is a factor of 2^(1/12) from A4 = 440 Hz; C4 lies nine below, 440 × 2^(-9/12) =
// 261.626. Zero means the text is not a note, for an unknown letter as well as a missing octave.
TEST(SynthTest, NoteNamesGiveEqualTemperedFrequencies) {
    EXPECT_NEAR(NoteFrequency("A4"), 440.0f, 1e-3);
    EXPECT_NEAR(NoteFrequency("C4"), 261.626f, 1e-2);
    EXPECT_NEAR(NoteFrequency("F#3"), 184.997f, 1e-2);
    EXPECT_NEAR(NoteFrequency("Bb2"), 116.541f, 1e-2);
    EXPECT_EQ(NoteFrequency("H2"), 0.0f);
    EXPECT_EQ(NoteFrequency("C"), 0.0f);
}

// A pattern must fill its song by whole repeats, and 3 beats do not go into 8. The last case
// compares only the file name, as the rest of the message depends on the JSON parser.
TEST(SynthTest, BadRecipesNameThePlaceOfTheFault) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"effects": {"A": {"layers": [{"wave": "sqare"}]}}})",
         "recipes.json/effects/A/layers/0/wave: unknown value \"sqare\""},
        {R"({"effects": {"A": {"layers": [{"instrument": "organ"}]}}})",
         "recipes.json/effects/A/layers/0/instrument: no instrument \"organ\""},
        {R"({"effects": {"A": {"layers": [{"lenght": 1}]}}})",
         "recipes.json/effects/A/layers/0: unknown key \"lenght\""},
        {R"({"music": {"M": {"beats": 8, "tracks": [{"pattern": "C4 D4 E4"}]}}})",
         "recipes.json/music/M/tracks/0/pattern: its 3.000000 beats do not fill the song's 8 beats"},
        {R"({"music": {"M": {"beats": 4, "tracks": [{"pattern": "C4 Q9:2 E4"}]}}})",
         "recipes.json/music/M/tracks/0/pattern: not a note: \"Q9\""},
        {R"({"effects": )", "recipes.json: "},
    };
    for (const Case& c : cases) {
        RecipeBook book;
        std::string error;
        EXPECT_FALSE(ParseRecipes(c.json, "recipes.json", book, error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// The build renders the game's recipes; resources find the results beside the hand-made assets.
class GeneratedSoundsTest : public EngineTest {};

TEST_F(GeneratedSoundsTest, MusicLoopsAreStereoAndTenToThirtySecondsLong) {
    for (const char* music :
         {"Sound/BGM_Lobby", "Sound/BGM_InGame_Normal", "Sound/BGM_InGame_Boss", "Sound/BGM_InGame_Result"}) {
        const AudioClipPtr clip = AudioClip::Load(music);
        ASSERT_NE(clip, nullptr) << music;
        EXPECT_EQ(clip->channels(), 2) << music;
        EXPECT_GE(clip->length(), 10.0) << music;
        EXPECT_LE(clip->length(), 30.0) << music;
    }
}

TEST_F(GeneratedSoundsTest, EveryClipOfTheSoundTableExistsAsAShortMonoEffectOrMusic) {
    const auto table = Resources::LoadText("Datatable/sound");
    ASSERT_TRUE(table);
    std::istringstream rows(*table);
    std::string row;
    std::getline(rows, row);  // the header
    int clips = 0;
    while (std::getline(rows, row)) {
        const std::string name = row.substr(0, row.find(','));
        // With CRLF line ends, getline leaves the carriage return on a blank row, so both forms
        // are tested.
        if (name.empty() || name == "\r") break;  // an empty key ends the table
        const AudioClipPtr clip = AudioClip::Load("Sound/" + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name(), name);
        if (name.starts_with("SFX_")) {
            EXPECT_EQ(clip->channels(), 1) << name << " must be mono to be positioned";
            EXPECT_LT(clip->length(), 2.5) << name;
        }
        ++clips;
    }
    // Keeps the test from passing on an empty table or one that ends early.
    EXPECT_GT(clips, 20);
}

}  // namespace
}  // namespace qv::test
