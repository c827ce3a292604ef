#pragma once
#include <cstdint>

#include "engine/core/Component.h"

struct FPlanetLook;

// Dresses a stage region's ground in its planet's look when the stage starts: textured ground tiles over the
// walkable area and a ring beyond it, props scattered on and around it, its obstacles and the backdrop in the
// planet's tints, and the scene's sunlight. It sits on the region's ground object, whose box collider gives the
// walkable size. Only looks: nothing of it collides or blocks navigation, and a headless run skips it.
class UPlanetGround : public qv::Component {
public:
    int EdgeTiles = 2;      // rings of tiles beyond the walkable area
    float TileSize = 9.0f;  // the largest tile; the walkable area is split into whole tiles
    int Seed = 1;           // where props fall; regions differ by it
    bool Arena = false;     // the boss arena: the planet's arena soil

    void Start() override;

    // Lays out the look; Start does it for the account's planet.
    void Dress(const FPlanetLook& look);

private:
    void LayTiles(const FPlanetLook& look, float width, float depth);
    void ScatterProps(const FPlanetLook& look, float width, float depth);
    void TintRegion(const FPlanetLook& look);
};
