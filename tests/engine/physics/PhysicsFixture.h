/*
 * Shared base for the physics tests: it creates named objects with a collider on a chosen layer
 * and records the trigger notices they receive. Tests place colliders, advance the engine with
 * Step(), then query the world or read a log attached to the object.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/EngineTest.h"

namespace qv::test {

// Layer numbers double as bit positions in query masks, so they must stay within 0..31.
inline constexpr int kDefaultLayer = 0;
inline constexpr int kPlayerHit = 8;
inline constexpr int kEnemyHit = 9;
inline constexpr int kItemHit = 10;
inline constexpr int kAllyRemote = 11;
inline constexpr int kEnemyRemote = 12;
inline constexpr int kPlayerController = 13;
inline constexpr int kGround = 20;
inline constexpr int kTransparentWall = 23;
inline constexpr int kRenderTexture = 31;

// Writes every trigger notice its object receives as "enter:other", "stay:other", "exit:other".
class ContactLog : public Component {
public:
    std::vector<std::string> notes;
    void OnTriggerEnter(Collider& other) override { notes.push_back("enter:" + other.name()); }
    void OnTriggerStay(Collider& other) override { notes.push_back("stay:" + other.name()); }
    void OnTriggerExit(Collider& other) override { notes.push_back("exit:" + other.name()); }
    // Hands over the notes and leaves the log empty, so a second call shows just what arrived in
    // between.
    std::vector<std::string> Take() { return std::exchange(notes, {}); }
};

class PhysicsTest : public EngineTest {
protected:
    PhysicsWorld& world() { return PhysicsWorld::Get(); }

    // Places the object before adding the collider. The trigger flag and, in Box(), the size are
    // set afterwards, so tests call Step() before expecting them to count in contacts.
    template <class C = BoxCollider>
    C* Make(const std::string& name, int layer, const Vec3& position, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(position);
        C* c = go->AddComponent<C>();
        c->isTrigger = trigger;
        return c;
    }
    BoxCollider* Box(const std::string& name, int layer, const Vec3& position, const Vec3& size) {
        BoxCollider* b = Make<BoxCollider>(name, layer, position);
        b->size = size;
        return b;
    }
    // A 40 x 40 floor whose top is at y = 0.
    BoxCollider* Floor() { return Box("floor", kGround, {0, -0.5f, 0}, {40, 1, 40}); }
};

}  // namespace qv::test
