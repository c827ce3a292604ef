/*
 * Measures the walkable area from the ground's box collider once and passes the same width and
 * depth to the tile and prop passes, so the two agree. Both passes build plain meshes under new
 * objects beside the ground in its region, which keeps the ground's own scale out of them. The
 * tint pass then recolours the other children of that region, and the active light takes the
 * look's colours last. Dress expects one call per region: another would stack a second set of
 * tiles and props and multiply the obstacle tint again.
 */
#include "game/stage/UPlanetGround.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Noise.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/stage/FGroundTexture.h"
#include "game/stage/FPlanetLook.h"
#include "game/stage/UScene_Ingame.h"

QV_COMPONENT(UPlanetGround) {
    t.Field("EdgeTiles", &UPlanetGround::EdgeTiles)
        .Field("TileSize", &UPlanetGround::TileSize)
        .Field("Seed", &UPlanetGround::Seed)
        .Field("Arena", &UPlanetGround::Arena);
}

namespace {

constexpr float kPlaneSize = 10.0f;  // the plane primitive's side
constexpr float kTileLift = 0.004f;  // above the ground box's top, below anything standing on it
constexpr const char* kBackdrop = "Backdrop";

// Makes a child on its parent's layer with a renderer and no collider. The renderer is returned so
// that the caller can place the piece; the material may be shared between pieces, as the tiles do.
qv::MeshRenderer* AddMesh(qv::Transform& parent, const char* name, qv::PrimitiveMesh mesh,
                          std::shared_ptr<qv::Material> material) {
    qv::GameObject* go = qv::GameObject::Create(name, &parent);
    go->SetLayer(parent.gameObject().layer());
    auto* renderer = go->AddComponent<qv::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->SetMaterial(std::move(material));
    return renderer;
}

// A deterministic source of numbers for placing props: the game's seeded random source stays untouched.
class PropDice {
public:
    explicit PropDice(std::uint32_t seed) : seed_(seed) {}
    // Draw number n depends only on the seed and n. Adding, removing or reordering a draw
    // therefore shifts every draw after it and moves the props of existing regions.
    float Next() { return qv::HashUnit(count_++, 0, seed_); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint32_t seed_;
    int count_ = 0;
};

}  // namespace

void UPlanetGround::Start() {
    if (qv::Engine::Get().platform().IsHeadless()) return;
    Dress(FPlanetLook::ForPlanet(UScene_Ingame::GetPlanetLevel()));
}

void UPlanetGround::Dress(const FPlanetLook& look) {
    const auto* box = GetComponent<qv::BoxCollider>();
    const qv::Vec3 scale = transform().lossyScale();
    // The collider's size is local, so the world scale turns it into world units: a size of 10
    // under a scale of 3 is 30 wide. Without a box the area counts as 40 by 40.
    const float width = box ? box->size.x * scale.x : 40, depth = box ? box->size.z * scale.z : 40;
    LayTiles(look, width, depth);
    ScatterProps(look, width, depth);
    TintRegion(look);
    if (qv::Light* light = qv::Light::active()) {
        light->color = look.LightColor;
        light->ambientColor = look.AmbientColor;
    }
}

// Tiles of the ground picture: whole tiles over the walkable area, the edge rings darker.
void UPlanetGround::LayTiles(const FPlanetLook& look, float width, float depth) {
    const auto picture = FGroundTexture::For(look, Arena);
    auto field = std::make_shared<qv::Material>();
    field->SetTexture(picture);
    // Copied after the texture is set, so both materials show the same picture and differ only in
    // colour.
    auto edge = std::make_shared<qv::Material>(*field);
    edge->color = qv::Vec4(look.EdgeTint, 1);
    // Rounding up keeps tiles at or below TileSize: 40 wide at 9 gives 4.44, so 5 tiles of 8. The
    // minimum of 1 keeps the division below valid for an empty area; TileSize itself must be above
    // zero.
    const int across = std::max(1, static_cast<int>(std::ceil(width / TileSize)));
    const int down = std::max(1, static_cast<int>(std::ceil(depth / TileSize)));
    const float tileW = width / static_cast<float>(across), tileD = depth / static_cast<float>(down);
    // The ground object's top, in its own space: tiles are placed in world units under a helper that undoes
    // the ground's scale.
    const auto* box = GetComponent<qv::BoxCollider>();
    const float top = box ? box->center.y + box->size.y * 0.5f : 0;
    qv::GameObject* root = qv::GameObject::Create("GroundTiles", transform().parent());
    // The lift is added after the transform, so it stays 0.004 world units whatever the ground's
    // scale is.
    root->transform().SetPosition(transform().TransformPoint({0, top, 0}) + qv::Vec3{0, kTileLift, 0});
    // Indices below zero or past the count are the edge rings. With 5 tiles across and 2 rings, x
    // runs from -2 to 6 and 0 to 4 are inside.
    for (int z = -EdgeTiles; z < down + EdgeTiles; ++z)
        for (int x = -EdgeTiles; x < across + EdgeTiles; ++x) {
            const bool inside = x >= 0 && z >= 0 && x < across && z < down;
            qv::MeshRenderer* tile =
                AddMesh(root->transform(), "Tile", qv::PrimitiveMesh::Plane, inside ? field : edge);
            // Places the tile's centre relative to the middle of the area: for x = 0, a tile of 8
            // and a width of 40 it is 4 - 20 = -16, so the tile spans -20 to -12.
            tile->transform().SetLocalPosition({(static_cast<float>(x) + 0.5f) * tileW - width / 2, 0,
                                                (static_cast<float>(z) + 0.5f) * tileD - depth / 2});
            tile->transform().SetLocalScale({tileW / kPlaneSize, 1, tileD / kPlaneSize});
        }
    // The tiles cover the ground box's top; drawing it under them would only cost fill.
    for (qv::MeshRenderer* own : gameObject().GetComponentsInChildren<qv::MeshRenderer>()) own->SetEnabled(false);
}

void UPlanetGround::ScatterProps(const FPlanetLook& look, float width, float depth) {
    // Unsigned arithmetic wraps, so a negative Seed works too, and the odd multiplier keeps
    // different Seed values from ending up with the same dice seed.
    PropDice dice(static_cast<std::uint32_t>(Seed) * 7919u + 17u);
    const float edgeWidth = TileSize * static_cast<float>(EdgeTiles);
    const float outerW = width + 2 * edgeWidth, outerD = depth + 2 * edgeWidth;
    qv::GameObject* root = qv::GameObject::Create("GroundProps", transform().parent());
    const auto* box = GetComponent<qv::BoxCollider>();
    const float top = box ? box->center.y + box->size.y * 0.5f : 0;
    root->transform().SetPosition(transform().TransformPoint({0, top, 0}));
    for (const FPlanetProp& prop : look.Props) {
        // For a 40 by 40 area and the default edge of 18, the ring covers 76 * 76 - 1600 = 4176; a
        // density of 2 per hundred then gives 83.52, rounded to 84 props.
        const float area = prop.OnEdge ? outerW * outerD - width * depth : width * depth;
        const int count = static_cast<int>(std::round(area / 100.0f * prop.PerHundredSquareMeters));
        for (int i = 0; i < count; ++i) {
            qv::Vec3 at{0, 0, 0};
            if (prop.OnEdge) {
                // Anywhere in the ring: pick a point of the outer rectangle until it falls outside the inner one.
                do {
                    // Points less than half a unit outside the walkable area are redrawn as well,
                    // so the ring must be wider than that for the loop to end. With EdgeTiles at 0
                    // the ring's area is zero, the count is 0 and the loop is never entered.
                    at = {dice.Range(-outerW / 2, outerW / 2), 0, dice.Range(-outerD / 2, outerD / 2)};
                } while (std::abs(at.x) < width / 2 + 0.5f && std::abs(at.z) < depth / 2 + 0.5f);
            } else {
                at = {dice.Range(-width / 2, width / 2), 0, dice.Range(-depth / 2, depth / 2)};
            }
            auto material = std::make_shared<qv::Material>();
            // One draw scales all three channels together, so props vary in brightness and not in
            // hue. This is why each prop owns its material.
            const float shade = 1 + prop.ColorJitter * dice.Range(-1, 1);
            material->color = qv::Vec4(qv::Vec3(prop.Color) * shade, 1);
            material->emission = prop.Emission;
            qv::MeshRenderer* piece = AddMesh(root->transform(), "Prop", prop.Mesh, std::move(material));
            const float size = dice.Range(prop.Scale.x, prop.Scale.y);
            piece->transform().SetLocalPosition(at);
            // Values in braces are evaluated left to right, which fixes the order of the three
            // draws; as plain function arguments their order would be unspecified.
            piece->transform().SetLocalEulerAngles({dice.Range(-6, 6), dice.Range(0, 360), dice.Range(-6, 6)});
            piece->transform().SetLocalScale(prop.Stretch * size);
        }
    }
}

// The region's blocking pieces take the planet's tint, the backdrop its edge colour.
void UPlanetGround::TintRegion(const FPlanetLook& look) {
    qv::Transform* region = transform().parent();
    if (!region) return;
    for (qv::Transform* child : region->children()) {
        if (&child->gameObject() == &gameObject()) continue;
        const auto* collider = child->gameObject().GetComponent<qv::Collider>();
        const bool backdrop = child->gameObject().name() == kBackdrop;
        // Obstacles are recognised by a navigation-static collider on the child itself, the
        // backdrop by its name. The tile and prop roots have neither, so they keep their colours.
        if (!backdrop && !(collider && collider->navigationStatic)) continue;
        for (qv::MeshRenderer* m : child->gameObject().GetComponentsInChildren<qv::MeshRenderer>()) {
            qv::Material& material = m->material();
            // The backdrop's old colour is replaced, while an obstacle's is multiplied: a channel
            // of 0.5 under a tint of 0.8 becomes 0.4. Alpha is kept in both cases.
            const qv::Vec3 tint = backdrop ? (Arena ? look.ArenaDark : look.GroundDark) * look.EdgeTint * 0.9f
                                           : qv::Vec3(material.color) * look.ObstacleTint;
            material.color = qv::Vec4(tint, material.color.a);
        }
    }
}
