#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

// One kind of prop a planet scatters over its ground.
struct FPlanetProp {
    qv::PrimitiveMesh Mesh = qv::PrimitiveMesh::Rock;
    qv::Vec4 Color{1, 1, 1, 1};
    qv::Vec3 Emission{0, 0, 0};  // a glow of its own (crystals that light up)
    float ColorJitter = 0.1f;    // each copy's brightness varies by up to this share
    qv::Vec2 Scale{1, 1};        // smallest and largest size
    qv::Vec3 Stretch{1, 1, 1};   // size per axis on top of the scale
    float PerHundredSquareMeters = 1;
    bool OnEdge = false;  // beyond the walkable ground (large pieces) instead of on it
};

// How a planet looks: its ground's colours, the tint of the stones that block the way, its sunlight and props.
struct FPlanetLook {
    std::string Name;
    qv::Vec3 GroundDark{0.25f, 0.35f, 0.22f}, GroundLight{0.35f, 0.47f, 0.28f}, Speck{0.45f, 0.55f, 0.35f};
    qv::Vec3 ArenaDark{0.24f, 0.2f, 0.31f}, ArenaLight{0.33f, 0.28f, 0.42f};  // the boss arena's ground
    qv::Vec3 EdgeTint{0.7f, 0.7f, 0.7f};  // the ground beyond the walkable area, multiplied in
    qv::Vec3 ObstacleTint{1, 1, 1};       // multiplied into walls, rocks and pillars
    qv::Vec3 LightColor{1, 0.96f, 0.88f};
    qv::Vec3 AmbientColor{0.24f, 0.27f, 0.33f};
    std::vector<FPlanetProp> Props;

    // The looks of "InGame/Stage/PlanetLooks.json", planet 1 first; a broken entry is reported with the file and
    // the field and left out. Read once.
    static const std::vector<FPlanetLook>& All();
    // The look of a planet level (1 and up); the list repeats when there are more planets than looks.
    static const FPlanetLook& ForPlanet(int planetLevel);
    // Parses the text of a looks file; problems are logged with `source` and the field.
    static std::vector<FPlanetLook> Parse(const std::string& text, const std::string& source);
};
