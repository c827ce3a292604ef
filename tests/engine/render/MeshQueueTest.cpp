/*
 * Checks how mesh renderers are culled, sorted and grouped into batches for drawing, and that the
 * built-in shapes wind the right way. The queue tests place renderers in front of a camera at the
 * origin, call Build, and read the opaque and transparent batches back. Build takes the renderers
 * from the render system's list, so Add only has to create an object. A batch is a range in one
 * shared instance array, and the tests recognise its members by their x position, which is why the
 * positions use different x values wherever order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshQueue.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

// A camera at the origin looking down +z (60 degrees high, the headless screen's size).
class MeshQueueTest : public EngineTest {
protected:
    MeshQueueTest() { camera = GameObject::Create("Camera")->AddComponent<Camera>(); }

    // Gives each renderer a Material object of its own. Tests that expect a shared batch therefore
    // also show that separate materials with equal settings do not split it.
    MeshRenderer* Add(PrimitiveMesh mesh, Vec3 position, Vec3 scale = {1, 1, 1}, BlendMode blend = BlendMode::Opaque) {
        GameObject* go = GameObject::Create("Mesh");
        go->transform().SetPosition(position);
        go->transform().SetLocalScale(scale);
        auto* m = go->AddComponent<MeshRenderer>();
        m->mesh = mesh;
        m->sharedMaterial = std::make_shared<Material>();
        m->sharedMaterial->blend = blend;
        return m;
    }

    void Build() {
        // The frustum is worked out anew from the camera on each call, so the same queue can be
        // built again after objects have moved.
        queue.Build(RenderSystem::Get().meshes.items(), *camera, Frustum::FromViewProjection(camera->ViewProjection()));
    }

    // The world x of each instance, in drawing order.
    std::vector<float> Xs(const MeshBatch& b) const {
        std::vector<float> xs;
        for (std::uint32_t i = 0; i < b.instanceCount; ++i)
            xs.push_back(queue.instances()[b.firstInstance + i].model[3].x);
        return xs;
    }

    Camera* camera = nullptr;
    MeshQueue queue;
};

TEST_F(MeshQueueTest, OnlyWhatTheViewCanReachIsQueued) {
    Add(PrimitiveMesh::Box, {0, 0, 10});                 // straight ahead
    Add(PrimitiveMesh::Box, {0, 0, -10});                // behind
    Add(PrimitiveMesh::Box, {60, 0, 10});                // far to the right
    Add(PrimitiveMesh::Sphere, {12, 0, 10}, {4, 4, 4});  // centre outside the view, its edge inside
    Add(PrimitiveMesh::Box, {0, 0, 2000});               // past the far plane
    Build();
    std::size_t queued = 0;
    for (const MeshBatch& b : queue.opaque()) queued += b.instanceCount;
    // The box straight ahead and the large sphere remain. Testing the sphere by its centre alone
    // would drop it and make the culled count 4.
    EXPECT_EQ(queued, 2u);
    EXPECT_EQ(queue.culled(), 3u);
}

// The boxes at depths 10, 20 and 30 share one batch, giving x values 3, -1, 1. The slab's centre
// is at depth 12, nearer than the plane at 20, yet it comes last in a batch of its own although it
// is a box too.
TEST_F(MeshQueueTest, OpaqueShapesBatchNearToFarWithTheGroundLast) {
    Add(PrimitiveMesh::Box, {1, 0, 30});
    Add(PrimitiveMesh::Plane, {2, -1, 20});
    Add(PrimitiveMesh::Box, {3, 0, 10});
    Add(PrimitiveMesh::Box, {0, -3, 12}, {200, 1, 200});  // a ground slab larger than the screen
    Add(PrimitiveMesh::Box, {-1, 0, 20});
    Build();
    ASSERT_EQ(queue.opaque().size(), 3u);
    EXPECT_EQ(queue.opaque()[0].mesh, PrimitiveMesh::Box);
    EXPECT_EQ(Xs(queue.opaque()[0]), (std::vector<float>{3, -1, 1}));
    EXPECT_EQ(queue.opaque()[1].mesh, PrimitiveMesh::Plane);
    EXPECT_EQ(Xs(queue.opaque()[2]), (std::vector<float>{0}));
}

// A hit-stop holds the drawn pose while the object moves on, and a second hold cannot lengthen it.
TEST_F(MeshQueueTest, AHeldPoseIsDrawnUntilItsTimeIsUpWhileTheObjectMovesOn) {
    MeshRenderer* m = Add(PrimitiveMesh::Box, {1, 0, 10});
    Step();
    m->HoldPose(0.05);
    m->transform().SetPosition({2, 0, 10});
    Build();
    EXPECT_EQ(Xs(queue.opaque()[0]), (std::vector<float>{1}));
    Step();
    // The first hold is still running here. The drawn x must stay 1 and not jump to 2, where the
    // object stood when the second hold was asked for.
    m->HoldPose(0.05);
    m->transform().SetPosition({3, 0, 10});
    Build();
    EXPECT_EQ(Xs(queue.opaque()[0]), (std::vector<float>{1}));
    Step();
    Step();
    // Three steps after the first hold and two after the second, the drawn pose has caught up with
    // the object.
    Build();
    EXPECT_EQ(Xs(queue.opaque()[0]), (std::vector<float>{3}));
    EXPECT_EQ(m->transform().position().x, 3.0f);
}

// Blending needs the farther mesh drawn first. The spheres at depths 40 and 30 are neighbours in
// that order and share a batch, but the box at 20 stands between them and the sphere at 10. Adding
// that last sphere to the first batch would draw it before the box behind it, so three batches are
// needed.
TEST_F(MeshQueueTest, SeeThroughMeshesRunFarToNearAndShareOnlyWithNeighbours) {
    Add(PrimitiveMesh::Sphere, {1, 0, 10}, {10, 10, 10}, BlendMode::Transparent);
    Add(PrimitiveMesh::Box, {2, 0, 20}, {10, 10, 10}, BlendMode::Transparent);
    Add(PrimitiveMesh::Sphere, {3, 0, 30}, {10, 10, 10}, BlendMode::Transparent);
    Add(PrimitiveMesh::Sphere, {4, 0, 40}, {10, 10, 10}, BlendMode::Transparent);
    Build();
    ASSERT_EQ(queue.transparent().size(), 3u);
    EXPECT_EQ(Xs(queue.transparent()[0]), (std::vector<float>{4, 3}));
    EXPECT_EQ(Xs(queue.transparent()[1]), (std::vector<float>{2}));
    EXPECT_EQ(Xs(queue.transparent()[2]), (std::vector<float>{1}));
    EXPECT_TRUE(queue.opaque().empty());
}

TEST_F(MeshQueueTest, SmallRoundShapesGoCoarserAndMirroredOnesApart) {
    Add(PrimitiveMesh::Sphere, {0, 0, 3});              // fills a good part of the screen
    Add(PrimitiveMesh::Sphere, {0, 0, 8});              // some 40 pixels
    Add(PrimitiveMesh::Sphere, {0, 0, 30});             // some 15 pixels
    Add(PrimitiveMesh::Sphere, {0, 0, 200});            // a few pixels
    // A negative scale on one axis turns the winding round, so this sphere cannot share a batch
    // with the others even at the same detail.
    Add(PrimitiveMesh::Sphere, {0, 0, 4}, {-1, 1, 1});  // mirrored
    Build();
    // The batches come out near to far, at depths 3, 4, 8, 30 and 200, so the mirrored sphere is
    // second although it was added last.
    ASSERT_EQ(queue.opaque().size(), 5u);
    EXPECT_EQ(queue.opaque()[0].detail, MeshDetail::Full);
    EXPECT_FALSE(queue.opaque()[0].mirrored);
    EXPECT_EQ(queue.opaque()[1].detail, MeshDetail::Full);
    EXPECT_TRUE(queue.opaque()[1].mirrored);
    EXPECT_EQ(queue.opaque()[2].detail, MeshDetail::Medium);
    EXPECT_EQ(queue.opaque()[3].detail, MeshDetail::Coarse);
    EXPECT_EQ(queue.opaque()[4].detail, MeshDetail::Tiny);
}

// Back faces are skipped by winding, so every triangle must turn counter-clockwise around its outward normal.
TEST(PrimitiveMeshTest, TrianglesWindAroundTheirOutwardNormalsAtEveryDetail) {
    // Runs through each combination of shape and detail and counts the bad triangles, so that one
    // failure names the shape and detail at fault.
    for (int d = 0; d < kMeshDetailCount; ++d)
        for (int k = 0; k < kPrimitiveMeshCount; ++k) {
            const MeshData& m = PrimitiveMeshData(static_cast<PrimitiveMesh>(k), static_cast<MeshDetail>(d));
            int wrong = 0;
            for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                const MeshVertex& a = m.vertices[m.indices[t]];
                const MeshVertex& b = m.vertices[m.indices[t + 1]];
                const MeshVertex& c = m.vertices[m.indices[t + 2]];
                const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
                // The cross product points to the side from which the corners run
                // counter-clockwise, and it has to agree with the sum of the corner normals.
                // Triangles with almost no area have no usable direction and are passed over.
                if (glm::dot(face, face) > 1e-12f && glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++wrong;
            }
            EXPECT_EQ(wrong, 0) << "shape " << k << " detail " << d;
        }
    EXPECT_LT(PrimitiveMeshData(PrimitiveMesh::Sphere, MeshDetail::Medium).vertices.size(),
              PrimitiveMeshData(PrimitiveMesh::Sphere, MeshDetail::Full).vertices.size() / 2);
    EXPECT_LT(PrimitiveMeshData(PrimitiveMesh::Sphere, MeshDetail::Coarse).vertices.size(),
              PrimitiveMeshData(PrimitiveMesh::Sphere, MeshDetail::Full).vertices.size() / 2);
    EXPECT_LT(PrimitiveMeshData(PrimitiveMesh::Sphere, MeshDetail::Tiny).vertices.size(),
              PrimitiveMeshData(PrimitiveMesh::Sphere, MeshDetail::Coarse).vertices.size() / 2);
}

TEST_F(MeshQueueTest, CopiesOfOneModelShareABatchInItsPalette) {
    const auto model = std::make_shared<Model>(
        "Blob", std::vector<Model::Part>{{PrimitiveMesh::Sphere, {0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}, {0, 1, 0, 1}}});
    // The mesh field says Box, but with a model set the renderer is batched by its model.
    for (const float x : {-2.0f, 2.0f}) Add(PrimitiveMesh::Box, {x, 0, 10})->model = model;
    // A plain sphere, the same shape as the model's only part, must still get a batch of its own.
    Add(PrimitiveMesh::Sphere, {0, 0, 12});
    Build();
    ASSERT_EQ(queue.opaque().size(), 2u);
    // Searched for by its model pointer, so the test does not depend on which of the two batches
    // comes first.
    const auto modelBatch =
        std::find_if(queue.opaque().begin(), queue.opaque().end(), [](const MeshBatch& b) { return b.model; });
    ASSERT_NE(modelBatch, queue.opaque().end());
    EXPECT_EQ(modelBatch->model, model.get());
    EXPECT_EQ(modelBatch->instanceCount, 2u);
    EXPECT_EQ(modelBatch->texture, model->palette()) << "a model samples its own colours";
}

}  // namespace
}  // namespace qv::test
