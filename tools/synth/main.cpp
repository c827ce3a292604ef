// Renders the game's sound effects and music loops from a recipe file into WAV files.
#include <CLI/CLI.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/synth/Recipe.h"
#include "tools/synth/Render.h"

namespace {

bool Write(const std::filesystem::path& outDir, const std::string& name, const qv::PcmSound& pcm) {
    const std::filesystem::path file = outDir / (name + ".wav");
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (qv::WriteWavFile(file, pcm, error)) return true;
    std::cerr << "quorvane-synth: " << error << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders sound effects and music loops from a recipe file"};
    std::string recipes, outDir, stamp;
    app.add_option("recipes", recipes, "recipe file (JSON)")->required()->check(CLI::ExistingFile);
    app.add_option("out", outDir, "folder the WAV files go to, one per recipe name")->required();
    app.add_option("--stamp", stamp, "file touched after a complete run (for the build)");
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
    for (const auto& effect : book.effects)
        if (!Write(outDir, effect.name, qv::synth::RenderEffect(effect, book.sampleRate))) return 1;
    for (const auto& song : book.songs)
        if (!Write(outDir, song.name, qv::synth::RenderSong(song, book.sampleRate))) return 1;
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << "done\n";

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << "quorvane-synth: " << book.effects.size() << " effects and " << book.songs.size()
              << " music loops in " << seconds << " s\n";
    return 0;
}
