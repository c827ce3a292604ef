/*
 * Fixes the layer numbers and draw orders as compile-time constants and combines layers into bit
 * masks for ray casts.
 */
#pragma once
#include <cstdint>

// `layer` must be 0 to 31, as a shift outside the width is undefined; the unsigned 1 keeps bit 31
// valid. It stands outside PhysicsLayer because the masks there are computed inside the class
// body, where the class's own Bit() cannot be evaluated yet.
constexpr std::uint32_t LayerBit(int layer) { return std::uint32_t{1} << layer; }

// The engine layer numbers the game's colliders and ray casts use.
struct PhysicsLayer {
    static constexpr int Default = 0;
    static constexpr int Water = 4;
    static constexpr int PlayerHit = 8;
    static constexpr int EnemyHit = 9;
    static constexpr int ItemHit = 10;
    static constexpr int AllyRemote = 11;
    static constexpr int EnemyRemote = 12;
    static constexpr int PlayerController = 13;
    static constexpr int EnemyController = 14;
    static constexpr int AllyAttack = 15;
    static constexpr int EnemyAttack = 16;
    static constexpr int Grass = 19;
    static constexpr int Ground = 20;
    static constexpr int TransparentWall = 23;
    static constexpr int RenderTextrue = 31;

    static constexpr std::uint32_t Bit(int layer) { return LayerBit(layer); }

    // Ray-cast masks.
    static constexpr std::uint32_t Mask_AllButTransparentWall = ~LayerBit(TransparentWall);
    static constexpr std::uint32_t Mask_Ground = LayerBit(Ground);
    // Bits 20 and 4 together: 0x100000 | 0x10 = 0x100010.
    static constexpr std::uint32_t Mask_GroundOrWater = LayerBit(Ground) | LayerBit(Water);
};

// Draw ordering inside a stage.
struct Layer_InGame {
    static constexpr int BackGround = 900;
    static constexpr int Tile = 800;
    static constexpr int PlayerCommander = -10;
    static constexpr int PlayerWeapon = -11;
    static constexpr int PlayerController = -900;
};
