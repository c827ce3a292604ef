// Writes the heroes' and monsters' models (merged primitives, InGame/Model/<name>.json) from the recipes, then
// the heroes' portraits drawn from them (Lobby/UI/Texture/<image>.png).
#include <CLI/CLI.hpp>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "tools/modelgen/Portrait.h"
#include "tools/modelgen/Sketch.h"

namespace {

using qv::modelgen::Part;
using qv::modelgen::Shape;

const char* ShapeName(Shape s) {
    switch (s) {
        case Shape::Box: return "box";
        case Shape::Sphere: return "sphere";
        case Shape::Capsule: return "capsule";
        case Shape::Cylinder: return "cylinder";
        case Shape::Cone: return "cone";
    }
    // Reached only by a value outside the enum, as the cases above cover every Shape.
    return "box";
}

// Millimetres and tenths of a degree are finer than any pixel; rounding keeps the files short.
nlohmann::json Numbers(qv::Vec3 v, float step) {
    nlohmann::json out = nlohmann::json::array();
    for (int i = 0; i < 3; ++i) {
        const double rounded = std::round(static_cast<double>(v[i]) / step) * step;
        // Rounding a small negative gives -0.0, which would be written with its sign; -0.0002 at a
        // step of 0.001 becomes a plain 0.0 here.
        out.push_back(std::abs(rounded) < step / 2 ? 0.0 : rounded);
    }
    return out;
}

nlohmann::json PartJson(const Part& p) {
    // The primitives' own sizes: capsules and cylinders stand 2 high, everything else 1.
    const bool tall = p.shape == Shape::Capsule || p.shape == Shape::Cylinder;
    const qv::Vec3 scale{p.size.x, tall ? p.size.y / 2 : p.size.y, p.size.z};
    nlohmann::json j = {{"shape", ShapeName(p.shape)}, {"position", Numbers(p.position, 0.001f)}};
    const qv::Vec3 euler = qv::ToEulerDegrees(p.rotation);
    // Brings angles from -180 upwards into -180..180 before rounding: 350 becomes 530, then 170,
    // then -10.
    const nlohmann::json rotation =
        Numbers({std::fmod(euler.x + 180, 360.0f) - 180, std::fmod(euler.y + 180, 360.0f) - 180,
                 std::fmod(euler.z + 180, 360.0f) - 180},
                0.1f);
    // The comparison comes after rounding, so a turn too small to survive it is left out as well.
    if (rotation != nlohmann::json::array({0.0, 0.0, 0.0})) j["rotation"] = rotation;
    j["scale"] = Numbers(scale, 0.001f);
    j["color"] = p.color;
    return j;
}

// Stops at the first file that cannot be written, leaving the earlier ones in place. `count` is
// set only when all are written.
bool WriteModels(const std::filesystem::path& folder, std::size_t& count) {
    std::vector<qv::modelgen::Piece> pieces = qv::modelgen::HeroPieces();
    for (auto& p : qv::modelgen::MonsterPieces()) pieces.push_back(std::move(p));
    std::error_code ec;
    // The error code keeps this from throwing; if the folder is missing afterwards, opening the
    // first file in it fails and is reported below.
    std::filesystem::create_directories(folder, ec);
    for (const qv::modelgen::Piece& piece : pieces) {
        nlohmann::json parts = nlohmann::json::array();
        for (const Part& p : piece.sketch.parts()) parts.push_back(PartJson(p));
        const std::filesystem::path file = folder / (piece.model + ".json");
        std::ofstream out(file, std::ios::binary);
        out << nlohmann::json{{"parts", parts}}.dump(1) << "\n";
        // One test covers both a file that did not open and a write that failed, because the
        // stream keeps its failed state.
        if (!out) {
            std::cerr << "quorvane-modelgen: cannot write " << file << "\n";
            return false;
        }
    }
    count = pieces.size();
    return true;
}

// Needs the models on disk and both resource roots set. It adds one to `count` per saved picture,
// so the caller has to start it at zero, whereas WriteModels assigns its count.
bool WritePortraits(const std::filesystem::path& folder, std::size_t& count) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const qv::modelgen::PortraitSubject& subject : qv::modelgen::HeroPortraits()) {
        qv::PixelImage picture;
        std::string error;
        if (!qv::modelgen::RenderPortrait(subject, 256, picture, error)) {
            std::cerr << "quorvane-modelgen: portrait " << subject.image << ": " << error << "\n";
            return false;
        }
        if (!picture.SavePng((folder / (subject.image + ".png")).string())) return false;
        ++count;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes the models of the heroes and monsters and the heroes' portraits"};
    std::string outDir, assets, stamp;
    app.add_option("out", outDir,
                   "the generated assets' folder (models go to InGame/Model, portraits to Lobby/UI/Texture)")
        ->required();
    app.add_option("--assets", assets, "the assets folder holding the hero templates")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--stamp", stamp, "file touched after a complete run (for the build)");
    // This macro returns from main by itself on bad arguments or a help request, so nothing below
    // runs then.
    CLI11_PARSE(app, argc, argv);

    const std::filesystem::path out(outDir);
    std::size_t models = 0, portraits = 0;
    if (!WriteModels(out / "InGame" / "Model", models)) return 1;
    // The portraits load the models just written the way the game does, templates from the assets.
    qv::Resources::SetRoot(assets);
    qv::Resources::SetGeneratedRoot(out);
    if (!WritePortraits(out / "Lobby" / "UI" / "Texture", portraits)) return 1;
    // Written last, after both steps have succeeded, so a failed run leaves an earlier stamp
    // untouched. The temporary stream closes at the end of the statement.
    if (!stamp.empty()) std::ofstream(stamp) << models << " models, " << portraits << " portraits\n";
    std::cout << "quorvane-modelgen: " << models << " models, " << portraits << " portraits\n";
    return 0;
}
