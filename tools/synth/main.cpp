// Renders the game's sound effects and music loops from a recipe file into WAV files.
#include <CLI/CLI.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "tools/synth/Recipe.h"
#include "tools/synth/Render.h"

namespace {

// A name with a "/" needs its subfolder created first. The error code is not checked here; success
// is judged by the WAV write alone, and a failure is printed before returning false.
bool Write(const std::filesystem::path& outDir, const std::string& name, const qv::PcmSound& pcm) {
    const std::filesystem::path file = outDir / (name + ".wav");
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (qv::WriteWavFile(file, pcm, error)) return true;
    std::cerr << "quorvane-synth: " << error << "\n";
    return false;
}

// The stamp lists what the previous run wrote, so sounds whose recipe is gone do not linger.
void RemoveDropped(const std::filesystem::path& outDir, const std::string& stamp, const std::set<std::string>& names) {
    // On a first run there is no stamp to open, so the loop reads nothing and nothing is removed.
    std::ifstream previous(stamp);
    std::string name;
    while (std::getline(previous, name)) {
        // Names in the set were written by this run and must stay.
        if (name.empty() || names.count(name)) continue;
        std::error_code ec;
        // With the error code, a file that is already gone does not throw.
        std::filesystem::remove(outDir / (name + ".wav"), ec);
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders sound effects and music loops from a recipe file"};
    std::string recipes, outDir, stamp;
    app.add_option("recipes", recipes, "recipe file (JSON)")->required()->check(CLI::ExistingFile);
    app.add_option("out", outDir, "folder the WAV files go to, one per recipe name")->required();
    app.add_option("--stamp", stamp, "file listing what a complete run wrote (for the build)");
    // Returns from main here on bad arguments or a help request.
    CLI11_PARSE(app, argc, argv);

    const auto began = std::chrono::steady_clock::now();
    std::ifstream in(recipes, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    qv::synth::RecipeBook book;
    std::string error;
    if (!qv::synth::ParseRecipes(text.str(), recipes, book, error)) {
        std::cerr << "quorvane-synth: " << error << "\n";
        return 1;
    }
    // The set keeps names sorted and unique, so the stamp's content does not depend on recipe
    // order.
    std::set<std::string> names;
    for (const auto& effect : book.effects) {
        // Leaving at the first failure keeps the old stamp untouched, so its list is still there
        // for the next complete run to clean up from.
        if (!Write(outDir, effect.name, qv::synth::RenderEffect(effect, book.sampleRate))) return 1;
        names.insert(effect.name);
    }
    for (const auto& song : book.songs) {
        if (!Write(outDir, song.name, qv::synth::RenderSong(song, book.sampleRate))) return 1;
        names.insert(song.name);
    }
    if (!stamp.empty()) {
        // Must come before the stamp is opened for writing, since truncating it would erase the
        // list of earlier names.
        RemoveDropped(outDir, stamp, names);
        std::ofstream out(stamp, std::ios::trunc);
        for (const std::string& name : names) out << name << "\n";
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << "quorvane-synth: " << book.effects.size() << " effects and " << book.songs.size() << " music loops in "
              << seconds << " s\n";
    return 0;
}
