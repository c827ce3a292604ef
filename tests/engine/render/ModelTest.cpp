/*
 * Checks that a model built from several primitive parts becomes one mesh whose colours come from
 * a small palette texture, and that faulty part descriptions are refused with a useful message.
 * The first test builds a model in code and follows its vertices into the palette. It relies on
 * the merged mesh keeping the parts in the order given, so that a vertex's position in the array
 * tells which part it belongs to. The second test goes through parsed JSON instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/render/Model.h"

namespace qv::test {
namespace {

// Triangles whose corners wind clockwise around their normals: the faces back-face culling would drop.
int InwardTriangles(const MeshData& m, std::size_t firstIndex, std::size_t endIndex) {
    // Takes a range of indices, with the end excluded, and counts whole triangles. Those with
    // almost no area are not counted, as their direction means nothing.
    int wrong = 0;
    for (std::size_t t = firstIndex; t + 2 < endIndex; t += 3) {
        const MeshVertex& a = m.vertices[m.indices[t]];
        const MeshVertex& b = m.vertices[m.indices[t + 1]];
        const MeshVertex& c = m.vertices[m.indices[t + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, face) > 1e-12f && glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++wrong;
    }
    return wrong;
}

TEST(ModelTest, PartsMergeIntoOneMeshColouredByThePalette) {
    const Vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
    // The second part is mirrored (a negative scale), as a left limb made from a right one would be.
    const Model model("Test", {{PrimitiveMesh::Box, {1, 0, 0}, {1, 0, 0, 0}, {1, 2, 1}, red},
                               {PrimitiveMesh::Sphere, {-1, 0, 0}, {1, 0, 0, 0}, {-1, 1, 1}, blue},
                               {PrimitiveMesh::Cone, {0, 1, 0}, {1, 0, 0, 0}, {0.5f, 0.5f, 0.5f}, red}});
    const MeshData& mesh = model.mesh(MeshDetail::Full);
    const MeshData& box = PrimitiveMeshData(PrimitiveMesh::Box);
    ASSERT_GT(mesh.vertices.size(),
              box.vertices.size() + PrimitiveMeshData(PrimitiveMesh::Sphere, MeshDetail::Tiny).vertices.size());
    EXPECT_LT(model.mesh(MeshDetail::Coarse).vertices.size(), mesh.vertices.size()) << "coarser details for far copies";
    EXPECT_LT(model.mesh(MeshDetail::Tiny).vertices.size(), model.mesh(MeshDetail::Coarse).vertices.size());

    // Two colours, two texels; each part's vertices sample its own.
    const Texture& palette = *model.palette();
    ASSERT_EQ(palette.width(), 2);
    EXPECT_FALSE(palette.smooth) << "neighbouring colours must not bleed";
    const auto texelOf = [&](const MeshVertex& v) {
        // Turns u into a column by cutting off the fraction: with two texels, 0.25 gives 0 and
        // 0.75 gives 1.
        return static_cast<std::size_t>(v.uv.x * static_cast<float>(palette.width()));
    };
    const auto& px = palette.pixels();
    // The box is the first part, so the front vertex is the box's, and the vertex just after the
    // box's count is the sphere's first.
    const std::size_t boxTexel = texelOf(mesh.vertices.front()),
                      sphereTexel = texelOf(mesh.vertices[box.vertices.size()]);
    EXPECT_EQ(std::vector<int>(px.begin() + boxTexel * 4, px.begin() + boxTexel * 4 + 4),
              (std::vector<int>{255, 0, 0, 255}));
    // The alpha of 0.5 is 127.5 of 255 and is rounded up to 128.
    EXPECT_EQ(std::vector<int>(px.begin() + sphereTexel * 4, px.begin() + sphereTexel * 4 + 4),
              (std::vector<int>{0, 0, 255, 128}));
    // The last vertex belongs to the cone, which is red like the box. A third texel would also
    // fail the width check above.
    EXPECT_EQ(texelOf(mesh.vertices.back()), boxTexel) << "a repeated colour reuses its texel";

    // Placed where the parts say, every face still pointing out, the mirrored sphere's too.
    EXPECT_FLOAT_EQ(mesh.vertices.front().position.x, 0.5f);
    EXPECT_EQ(InwardTriangles(mesh, 0, mesh.indices.size()), 0);
    // The box reaches from x 0.5 to 1.5 and the sphere mirrors it on the other side, so the centre
    // is at 0 and the radius must reach at least 1.5.
    EXPECT_NEAR(model.bounds().center.x, 0, 1e-4f);
    EXPECT_GE(model.bounds().radius, 1.5f);
}

TEST(ModelTest, ABrokenPartIsNamedWithItsField) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Parts are counted from 0, so the stray 3 in the second case is "part 1".
    const Case cases[] = {
        {R"({"part": []})", "\"parts\""},
        {R"({"parts": [{"shape": "box"}, 3]})", "part 1: expected an object"},
        {R"({"parts": [{"shape": "torus"}]})", "part 0: \"shape\" is none of"},
        {R"({"parts": [{"shape": "box", "colour": "#fff"}]})", "part 0: unknown field \"colour\""},
        {R"({"parts": [{"shape": "box", "scale": [1, 2]}]})", "part 0: "},
    };
    for (const Case& c : cases) {
        FieldValue value;
        // The text must parse as JSON, so that the refusal below comes from PartsFromFields and
        // not from the parser.
        ASSERT_TRUE(ParseFieldValue(c.json, "case", value)) << c.json;
        std::vector<Model::Part> parts;
        std::string error;
        EXPECT_FALSE(Model::PartsFromFields(value, parts, error)) << c.json;
        // Looks for the expected words anywhere in the message, so the rest of its wording may
        // change.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave: " << error;
    }
}

}  // namespace
}  // namespace qv::test
