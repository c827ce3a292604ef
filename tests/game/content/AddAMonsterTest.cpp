/*
 * Makes a new monster out of data alone and lets it fight. The fixture's constructor copies the
 * asset tree to a temporary folder, derives the moth's files and table rows there from the bat's,
 * renders its sound and then makes the copy the asset root. The test runs the table checker over
 * the copy, then plays a stage until the moth has struck the player and died. The destructor
 * restores the old root and deletes the copy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/Wav.h"
#include "engine/fsm/StateMachine.h"
#include "game/actors/UMonster.h"
#include "game/actors/UMonsterData.h"
#include "game/actors/UPlayer.h"
#include "game/actors/UStatBase.h"
#include "game/stage/UScene_Ingame.h"
#include "game/tables/FTableChecker.h"
#include "tests/game/stage/StageTestKit.h"
#include "tools/synth/Recipe.h"
#include "tools/synth/Render.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are, so a rewritten table differs only where it was
// edited. A file that cannot be opened reads as an empty string, on which the JSON parsing below
// throws.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty: it would match at every
    // position and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void AppendLine(const fs::path& table, const std::string& line) {
    std::string text = ReadText(table);
    // Without this, a table that lacks a final newline would get the new row glued to its last
    // one.
    if (!text.empty() && text.back() != '\n') text += '\n';
    WriteText(table, text + line + "\n");
}

// docs/adding-a-monster.md, step by step, on a copy of the shipped assets: the moth, made from the bat.
class AddAMonsterTest : public StageTest {
protected:
    AddAMonsterTest() {
        // A folder left over under the same process id has to go first, since a copy without an
        // overwrite option fails on files that exist.
        fs::remove_all(root_);
        fs::copy(previousRoot_, root_, fs::copy_options::recursive);
        const fs::path monster = root_ / "InGame" / "Monster";
        // 1-3. The template, its clips and its graph: copies of the bat's under the new name, in new colours.
        WriteText(monster / "Prefab" / "Mon_Moth.json",
                  Replaced(ReadText(monster / "Prefab" / "Mon_Bat.json"), "Mon_Bat", "Mon_Moth"));
        // Its models: the bat's generated ones, copied and recoloured.
        const fs::path models = qv::Resources::GeneratedRoot() / "InGame" / "Model";
        fs::create_directories(root_ / "InGame" / "Model");
        // Two files, Mon_Bat.json and Mon_Bat_Glow.json. Only the colour is exchanged, and a piece
        // that does not use it is copied unchanged.
        for (const char* piece : {"", "_Glow"})
            WriteText(root_ / "InGame" / "Model" / (std::string("Mon_Moth") + piece + ".json"),
                      Replaced(ReadText(models / (std::string("Mon_Bat") + piece + ".json")), "#4a148c", "#8d6e63"));
        // The clips are edited in memory and written under the new name, so the bat's own file
        // stays as it was.
        nlohmann::json clips = nlohmann::json::parse(ReadText(monster / "Anim" / "Mon_Bat.json"));
        // 4. A sound of its own, played by the attack clip.
        for (auto& state : clips["states"])
            if (state["name"] == "Atk1")
                state["clip"]["events"].push_back(
                    {{"time", 0.1}, {"method", "OnPlaySound3D"}, {"string", "Sound/SFX_MothFlap"}});
        WriteText(monster / "Anim" / "Mon_Moth.json", clips.dump(2));
        fs::copy_file(monster / "Graph" / "Mon_Bat_Phase0.json", monster / "Graph" / "Mon_Moth_Phase0.json");
        // The recipe book is one file for all sounds, so the copy is extended in place. It must be
        // written before the rendering, which reads it from disk again.
        nlohmann::json recipes = nlohmann::json::parse(ReadText(root_ / "Sound" / "recipes.json"));
        recipes["effects"]["SFX_MothFlap"] = nlohmann::json::parse(kFlapRecipe);
        WriteText(root_ / "Sound" / "recipes.json", recipes.dump(2));
        RenderTheNewSound();
        // 5-7. The table rows: statistics per stage level, the name, a group and a wave.
        const fs::path tables = root_ / "Datatable";
        // One row for each level from 1 to 20. The seventh field grows by 3 a level, from 33 at
        // level 1 to 90 at level 20.
        for (int level = 1; level <= 20; ++level)
            AppendLine(tables / "monster_id.csv", "100109," + std::to_string(level) + ",1,0,3,Mon_Moth," +
                                                      std::to_string(30 + 3 * level) + ",5,1,1.2,1.1,0.7,0.8,0,0,0,0");
        AppendLine(tables / "string.csv", "T_Monster_100109,나방,Moth");
        AppendLine(tables / "sound.csv", "SFX_MothFlap,0.4");
        // The rows hang together by their ids: the spawn row names group 107, and the group names
        // monster 100109, the id used in the rows above.
        AppendLine(tables / "monster_group.csv", "107,100109,100");
        AppendLine(tables / "spawn.csv", "2,0,2,107,1,,,,");
        qv::Resources::SetRoot(root_);
    }
    ~AddAMonsterTest() override {
        // This runs before the destructor of StageTest, so the base is destroyed with the old root
        // in place.
        qv::Resources::SetRoot(previousRoot_);
        fs::remove_all(root_);
    }

    // What the build's sounds target does with the recipe; hand-made clips in the assets' Sound/ are found
    // the same way.
    void RenderTheNewSound() {
        qv::synth::RecipeBook book;
        std::string error;
        // The ASSERT macros return from the function they stand in and so cannot be used in a
        // constructor. A failure here ends only this helper; the constructor runs on, and the
        // framework then skips the test body.
        ASSERT_TRUE(qv::synth::ParseRecipes(ReadText(root_ / "Sound" / "recipes.json"), "recipes.json", book, error))
            << error;
        for (const qv::synth::Effect& effect : book.effects) {
            // The whole book is parsed, but only the new effect needs a rendered file.
            if (effect.name != "SFX_MothFlap") continue;
            ASSERT_TRUE(qv::WriteWavFile(root_ / "Sound" / "SFX_MothFlap.wav",
                                         qv::synth::RenderEffect(effect, book.sampleRate), error))
                << error;
        }
    }

    static constexpr const char* kFlapRecipe = R"({"volume": 0.5, "layers": [
        {"wave": "noise", "frequency": 300, "length": 0.05, "filter": {"type": "lowpass", "cutoff": 900},
         "envelope": {"attack": 0.005, "decay": 0.06, "sustain": 0, "release": 0.02}}]})";

    // Initialised before the constructor's body, thus while the old root is still set: it is the
    // source of the copy as well as what gets restored.
    fs::path previousRoot_ = qv::Resources::Root();
    fs::path root_ = fs::temp_directory_path() / ("qv_add_a_monster_" + std::to_string(::getpid()));
};

TEST_F(AddAMonsterTest, TheGuidesMonsterPassesTheCheckAndFightsOnAStage) {
    // 8. The check.
    for (const FTableChecker::Problem& problem : FTableChecker(root_ / "Datatable", root_).Run())
        EXPECT_NE(problem.Severity, FTableChecker::eSEVERITY::Error) << problem.ToString();

    // On a stage: a moth placed near the player, as a wave places it, wakes and attacks.
    LoadStage();
    // The test plays about 8.5 s in all, far less than this, and the count of exactly one monster
    // below needs a stage that adds none of its own.
    stage->NormalRegion_ReadyTime = 1000;
    Step(kFrame);
    const qv::Vec3 at = stage->Player->transform().position();
    ASSERT_NE(MakePlaceholder(100109, at + qv::Vec3(0, 0, 2)), nullptr);
    StepSeconds(0.5);
    ASSERT_EQ(stage->MonsterList.size(), 1u);
    UMonster* moth = stage->MonsterList[0].get();
    EXPECT_EQ(moth->gameObject().name(), "Mon_Moth");
    ASSERT_NE(qv::StateMachine::Find(moth->gameObject(), "Phase0"), nullptr) << "the graph runs";
    // Taken after the moth has appeared, so that the loss measured below falls within the next six
    // seconds.
    const float hp = stage->Player->GetStat()->GetCurHP();
    StepSeconds(6);
    EXPECT_LT(stage->Player->GetStat()->GetCurHP(), hp) << "the moth reaches the player and strikes";
    Kill(*moth);
    StepSeconds(2);
    EXPECT_TRUE(stage->MonsterList.empty()) << "and dies like any monster";
}

}  // namespace
