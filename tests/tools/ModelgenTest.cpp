/*
 * Checks the model generator's recipes against the game's data: the models named by templates must
 * be exactly those the recipes produce, and each hero portrait must render as a distinct, shaded
 * picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/assets/Resources.h"
#include "tools/modelgen/Portrait.h"
#include "tools/modelgen/Sketch.h"

namespace qv::modelgen {
namespace {

// Walks the whole tree, so renderers on nested children are found at any depth. The set folds a
// model used by several templates into one entry.
void CollectModels(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        if (node.value("type", "") == "MeshRenderer" && node.contains("model"))
            out.insert(node["model"].get<std::string>());
        for (const auto& [key, value] : node.items()) CollectModels(value, out);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectModels(value, out);
    }
}

// The templates and the recipes name the same models: none drawn from nowhere, none generated for nothing.
TEST(ModelgenTest, EveryGeneratedModelIsWornByATemplateAndEveryWornOneIsGenerated) {
    std::set<std::string> generated;
    for (const auto& pieces : {HeroPieces(), MonsterPieces()})
        for (const Piece& p : pieces)
            EXPECT_TRUE(generated.insert("InGame/Model/" + p.model).second) << p.model << " twice";
    std::set<std::string> worn;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Resources::Root() / "InGame")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions off, a file that does not parse yields a discarded value, neither object
        // nor array, and adds no models.
        CollectModels(nlohmann::json::parse(in, nullptr, false), worn);
    }
    EXPECT_EQ(worn, generated);
}

TEST(ModelgenTest, EachHerosPortraitShowsTheHeroInItsOwnColours) {
    std::set<std::uint64_t> pictures;  // a checksum of each
    for (const PortraitSubject& subject : HeroPortraits()) {
        PixelImage picture;
        std::string error;
        ASSERT_TRUE(RenderPortrait(subject, 48, picture, error)) << error;
        ASSERT_EQ(picture.width, 48);
        EXPECT_LT(picture.At(0, 0).a, 0.1f) << "rounded corners";
        EXPECT_GT(picture.At(24, 24).a, 0.99f);
        std::set<std::uint32_t> colours;
        std::uint64_t checksum = 0;
        for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
            const std::uint32_t rgb = picture.rgba[i] << 16 | picture.rgba[i + 1] << 8 | picture.rgba[i + 2];
            colours.insert(rgb);
            // Each step multiplies the sum so far, so the same colours in other places give
            // another result. Overflow wraps, as unsigned arithmetic defines. Alpha is left out.
            checksum = checksum * 1099511628211u + rgb;
        }
        // A 48 by 48 picture has 2304 pixels, so shading easily passes 300 colours where a few
        // flat areas would not.
        EXPECT_GT(colours.size(), 300u) << subject.image << ": a lit figure, not a flat backdrop";
        EXPECT_TRUE(pictures.insert(checksum).second) << subject.image << " looks like another hero";
    }
    PixelImage picture;
    std::string error;
    // An unknown hero must fail with an error that names it, not yield an empty picture.
    EXPECT_FALSE(RenderPortrait({"Player_Nobody", "Char_Nobody", {1, 1, 1}, {0, 0, 0}}, 48, picture, error));
    EXPECT_NE(error.find("Player_Nobody"), std::string::npos) << error;
}

}  // namespace
}  // namespace qv::modelgen
