/*
 * Runs the ground search against the engine's own collision world instead of a fake ray caster.
 * Boxes on chosen layers make up the scene, and FFunc is asked for the ground below a point, with
 * and without the player's raise.
 */
#include "engine/physics/Collider.h"
#include "game/frame/FFunc.h"
#include "game/frame/PhysicsLayer.h"
#include "tests/support/EngineTest.h"

namespace {

class GroundOnPhysicsTest : public qv::test::EngineTest {
protected:
    void AddBox(const char* name, int layer, qv::Vec3 position, qv::Vec3 size) {
        qv::GameObject* go = qv::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(position);
        go->AddComponent<qv::BoxCollider>()->size = size;
    }
};

TEST_F(GroundOnPhysicsTest, GroundFinderStandsOnTheCollisionWorld) {
    // One unit thick and centred at -0.5, the box has its top face at height 0. It reaches from
    // -20 to 20 on x and z, so the point asked for lies above it.
    AddBox("Ground", PhysicsLayer::Ground, {0, -0.5f, 0}, {40, 1, 40});
    AddBox("Wall", PhysicsLayer::Default, {5, 1, 0}, {1, 2, 1});
    const qv::Vec3 ground = FFunc::GetGroundPosition({-3, 4, 2}, false);
    EXPECT_NEAR(ground.x, -3, 1e-4);
    EXPECT_NEAR(ground.y, 0, 1e-4);
    EXPECT_NEAR(ground.z, 2, 1e-4);
    EXPECT_NEAR(FFunc::GetGroundPosition({-3, 4, 2}, true).y, 0.1f, 1e-4) << "the player stands a little higher";
}

}  // namespace
