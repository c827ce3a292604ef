// The heroes and the clone. They stand about 1.8 high facing +z; the gun node's pieces are drawn around the
// node's own origin (the grip), the body's around the feet.
#include <cmath>

#include "tools/modelgen/Portrait.h"
#include "tools/modelgen/Sketch.h"

namespace qv::modelgen {

namespace {

using S = Shape;

// Legs with knees and boots, hips and a neck: what every hero stands on.
void Legs(Sketch& s, float width, float thickness, const std::string& trousers, const std::string& boots) {
    // The leg bends because the knee sits 0.04 forward and the ankle 0.02 back. Each PairLimb
    // starts where the last one ended, so the joints stay closed. The shin stops at y 0.14, which
    // is the top of a boot 0.14 high and centred at 0.07, so the soles rest on y = 0. Widths scale
    // with thickness: Nova's 0.085 gives a boot about 0.2 wide and 0.29 long.
    s.PairLimb({width, 0.82f, 0}, {width + 0.02f, 0.45f, 0.04f}, thickness, trousers)
        .PairLimb({width + 0.02f, 0.45f, 0.04f}, {width + 0.02f, 0.14f, -0.02f}, thickness * 0.9f, trousers)
        .Pair(S::Box, {width + 0.02f, 0.07f, 0.05f}, {thickness * 2.3f, 0.14f, thickness * 3.4f}, boots);
}

// Pair calls take the coordinates of one side and draw both. Parts that differ from side to side,
// such as the arms and the antenna, are therefore written out singly with their own x.
Piece Nova() {
    Sketch s;
    Legs(s, 0.13f, 0.085f, "#1f3a63", "#d9d9d9");
    // The face is kept from vanishing inside the larger helmet by its offset: its front reaches z
    // 0.01 + 0.18 = 0.19, the helmet's -0.02 + 0.2 = 0.18. Moving either sphere by a few
    // hundredths hides the face or bares the skull.
    s.Add(S::Box, {0, 0.86f, 0}, {0.42f, 0.16f, 0.26f}, "#1f3a63")                         // hips
        .Add(S::Capsule, {0, 1.12f, 0}, {0.46f, 0.5f, 0.3f}, "#2f7de1")                    // torso
        .Add(S::Box, {0, 1.16f, 0.13f}, {0.32f, 0.26f, 0.06f}, "#e8eef7")                  // chest plate
        .Add(S::Box, {0, 1.12f, -0.22f}, {0.34f, 0.4f, 0.16f}, "#d9d9d9")                  // backpack
        .Pair(S::Cylinder, {0.1f, 0.88f, -0.26f}, {0.1f, 0.14f, 0.1f}, "#34e0ff")          // thrusters
        .Pair(S::Sphere, {0.26f, 1.3f, 0}, {0.2f, 0.16f, 0.22f}, "#e8eef7")                // shoulder pads
        .Limb({0.27f, 1.26f, 0}, {0.3f, 1.02f, 0.18f}, 0.06f, "#2f7de1")                   // right arm to the grip
        .Limb({-0.27f, 1.26f, 0}, {-0.08f, 1.05f, 0.32f}, 0.06f, "#2f7de1")                // left arm to the fore grip
        .Add(S::Sphere, {0, 1.42f, 0}, {0.14f, 0.1f, 0.14f}, "#f1c27d")                    // neck
        .Add(S::Sphere, {0, 1.58f, 0.01f}, {0.36f, 0.36f, 0.36f}, "#f1c27d")               // face
        .Add(S::Sphere, {0, 1.62f, -0.02f}, {0.4f, 0.36f, 0.4f}, "#e8eef7")                // helmet
        .Pair(S::Cylinder, {0.2f, 1.6f, 0}, {0.08f, 0.06f, 0.08f}, "#2f7de1", {0, 0, 90})  // ear pieces
        .Rod({0.2f, 1.64f, -0.02f}, {0.2f, 1.92f, -0.06f}, 0.012f, "#9e9e9e")              // antenna
        .Add(S::Sphere, {0.2f, 1.93f, -0.06f}, {0.05f, 0.05f, 0.05f}, "#34e0ff");
    return {"Player_Nova", s};
}

// Drawn in the body's space, not the head's, so these numbers must follow Nova(). The visor
// reaches z 0.2, just past the face at 0.19, and the two discs share the thrusters' x and z and
// sit at their lower end, y 0.81.
Piece NovaVisor() {
    Sketch s;
    s.Add(S::Box, {0, 1.6f, 0.17f}, {0.3f, 0.08f, 0.06f}, "#34e0ff")
        .Pair(S::Sphere, {0.1f, 0.82f, -0.26f}, {0.07f, 0.04f, 0.07f}, "#34e0ff");
    return {"Player_Nova_Glow", s};
}

// Here z 0 is the grip, so the stock has negative z and the barrel positive. Neighbouring pieces
// overlap a little to leave no gap: the receiver ends at z 0.31 and the barrel starts at 0.3. The
// scope is a cylinder turned 90 degrees about x so that it lies along the barrel.
Piece NovaRifle() {
    Sketch s;
    s.Add(S::Box, {0, 0, 0.08f}, {0.1f, 0.14f, 0.46f}, "#f2f2f2")                          // receiver
        .Add(S::Box, {0, -0.02f, -0.2f}, {0.08f, 0.12f, 0.16f}, "#9e9e9e")                 // stock
        .Add(S::Box, {0, -0.11f, 0.06f}, {0.06f, 0.14f, 0.08f}, "#424242", {-15, 0, 0})    // magazine
        .Add(S::Cylinder, {0, 0.1f, 0.08f}, {0.06f, 0.18f, 0.06f}, "#424242", {90, 0, 0})  // scope
        .Rod({0, 0, 0.3f}, {0, 0, 0.58f}, 0.035f, "#34e0ff");                              // barrel
    return {"Player_Nova_Gun", s};
}

Piece Rook() {
    Sketch s;
    Legs(s, 0.17f, 0.12f, "#5a1414", "#3e2723");
    // The sides differ on purpose of the pose: the right arm is a short limb rising to y 1.36,
    // while the left one drops to the shield. The shield's outer face is at x -0.64 and its stripe
    // reaches -0.655, so the stripe stands 0.015 proud instead of sharing the surface.
    s.Pair(S::Box, {0.19f, 0.46f, 0.1f}, {0.2f, 0.2f, 0.08f}, "#8e1b1b")               // knee guards
        .Add(S::Box, {0, 0.84f, 0}, {0.56f, 0.2f, 0.36f}, "#5a1414")                   // hips
        .Add(S::Box, {0, 0.76f, 0.02f}, {0.6f, 0.14f, 0.4f}, "#8e1b1b")                // armour skirt
        .Add(S::Box, {0, 1.14f, 0}, {0.74f, 0.5f, 0.46f}, "#c62828")                   // torso
        .Add(S::Box, {0, 1.17f, 0.2f}, {0.5f, 0.34f, 0.1f}, "#8e1b1b", {-8, 0, 0})     // chest plate
        .Add(S::Box, {0, 1.2f, -0.26f}, {0.5f, 0.42f, 0.14f}, "#424242")               // power pack
        .Pair(S::Sphere, {0.46f, 1.34f, 0}, {0.4f, 0.32f, 0.42f}, "#8e1b1b")           // pauldrons
        .Pair(S::Box, {0.5f, 1.42f, 0}, {0.3f, 0.06f, 0.44f}, "#ffb300", {0, 0, -20})  // pauldron trim
        .Limb({0.5f, 1.2f, 0}, {0.5f, 1.36f, 0.06f}, 0.1f, "#c62828")                  // right arm up to the cannon
        .Limb({-0.48f, 1.22f, 0}, {-0.52f, 0.9f, 0.16f}, 0.1f, "#c62828")              // left arm
        .Add(S::Box, {-0.6f, 0.95f, 0.2f}, {0.08f, 0.62f, 0.44f}, "#616161")           // shield
        .Add(S::Box, {-0.645f, 0.95f, 0.2f}, {0.02f, 0.4f, 0.14f}, "#ffb300")          // shield stripe
        .Add(S::Box, {0, 1.56f, 0}, {0.34f, 0.32f, 0.36f}, "#424242")                  // helmet
        .Add(S::Box, {0, 1.72f, -0.02f}, {0.08f, 0.08f, 0.34f}, "#c62828")             // crest
        .Add(S::Box, {0, 1.48f, 0.14f}, {0.3f, 0.12f, 0.12f}, "#616161");              // jaw guard
    return {"Player_Rook", s};
}

// The slit has to clear two parts of Rook's head. Its front at z 0.2 is 0.02 beyond the helmet's,
// and its lower edge at y 1.575 stays above the jaw guard, which ends at 1.54.
Piece RookSlit() {
    Sketch s;
    s.Add(S::Box, {0, 1.6f, 0.18f}, {0.26f, 0.05f, 0.04f}, "#ffb300");
    return {"Player_Rook_Glow", s};
}

Piece RookCannon() {
    Sketch s;
    // The rim begins at z 0.52, before the barrel ends at 0.56, and is wider (0.155 against 0.13),
    // which makes a lip round the muzzle. The drum is turned 90 degrees about z so its axis points
    // sideways; it hangs on the right side alone, half sunk into the breech.
    s.Rod({0, 0, -0.2f}, {0, 0, 0.56f}, 0.13f, "#616161")                                  // barrel
        .Rod({0, 0, 0.52f}, {0, 0, 0.62f}, 0.155f, "#ffb300")                              // muzzle rim
        .Add(S::Box, {0, 0.02f, -0.24f}, {0.3f, 0.3f, 0.3f}, "#424242")                    // breech
        .Add(S::Cylinder, {0.17f, 0, -0.18f}, {0.2f, 0.14f, 0.2f}, "#8e1b1b", {0, 0, 90})  // ammo drum
        .Rod({0, 0.14f, -0.1f}, {0, 0.14f, 0.36f}, 0.03f, "#424242");                      // rail
    return {"Player_Rook_Gun", s};
}

Piece Vex() {
    Sketch s;
    Legs(s, 0.1f, 0.07f, "#2b1040", "#1a0a26");
    // Both arms end at y 1.02 and z 0.2, with x 0.28 and -0.28. That distance of 0.56 is repeated
    // by hand in the pistols and their needles, so a change to the pose has to be made in all of
    // them.
    s.Add(S::Box, {0, 0.86f, 0}, {0.3f, 0.14f, 0.22f}, "#2b1040")                           // hips
        .Add(S::Capsule, {0, 1.1f, 0}, {0.36f, 0.5f, 0.26f}, "#7b1fa2")                     // torso
        .Add(S::Box, {0, 0.9f, 0.02f}, {0.34f, 0.05f, 0.28f}, "#76ff03")                    // belt
        .Add(S::Box, {0, 1.05f, -0.2f}, {0.42f, 0.86f, 0.03f}, "#4a148c", {12, 0, 0})       // cape
        .Pair(S::Box, {0.2f, 0.95f, -0.17f}, {0.14f, 0.7f, 0.03f}, "#4a148c", {12, 25, 0})  // cape sides
        .Limb({0.21f, 1.28f, 0}, {0.28f, 1.02f, 0.2f}, 0.05f, "#7b1fa2")                    // arms to the pistols
        .Limb({-0.21f, 1.28f, 0}, {-0.28f, 1.02f, 0.2f}, 0.05f, "#7b1fa2")
        .Add(S::Cylinder, {0, 1.38f, 0.02f}, {0.3f, 0.1f, 0.3f}, "#76ff03")    // scarf
        .Add(S::Sphere, {0, 1.52f, 0.02f}, {0.3f, 0.32f, 0.3f}, "#e0b98f")     // face
        .Add(S::Sphere, {0, 1.56f, -0.03f}, {0.38f, 0.38f, 0.38f}, "#4a148c")  // hood
        .Spike({0, 1.64f, -0.1f}, {0, 1.6f, -0.42f}, 0.13f, "#4a148c")         // hood's point, hanging back
        .Add(S::Box, {0, 1.44f, 0.15f}, {0.24f, 0.1f, 0.04f}, "#1a0a26");      // mask
    return {"Player_Vex", s};
}

// The eyes lie between the mask, whose top is at y 1.49, and the hood's edge. Their front at z
// 0.17 keeps them ahead of the face and the hood at that height.
Piece VexEyes() {
    Sketch s;
    s.Pair(S::Box, {0.06f, 1.53f, 0.16f}, {0.07f, 0.03f, 0.02f}, "#76ff03");
    return {"Player_Vex_Glow", s};
}

// One pistol in each hand: the gun node sits at the right hand, the left one 0.56 to its left.
Piece VexPistols() {
    Sketch s;
    // The loop draws the same two boxes at each hand in the gun node's space, so x 0 is the right
    // hand and -0.56 the left. A mirrored Pair would not do, as the node's x = 0 is not the middle
    // of the body.
    for (const float x : {0.0f, -0.56f})
        s.Add(S::Box, {x, 0.04f, 0.08f}, {0.08f, 0.1f, 0.22f}, "#1a0a26")
            .Add(S::Box, {x, -0.04f, 0.0f}, {0.06f, 0.12f, 0.06f}, "#2b1040", {-20, 0, 0});
    return {"Player_Vex_Gun", s};
}

Piece VexNeedles() {
    Sketch s;
    // The x values must stay equal to those of VexPistols(). Each needle starts at z 0.16, inside
    // a pistol body that ends at 0.19, so no gap shows at the muzzle.
    for (const float x : {0.0f, -0.56f}) s.Spike({x, 0.06f, 0.16f}, {x, 0.06f, 0.46f}, 0.03f, "#76ff03");
    return {"Player_Vex_GunGlow", s};
}

Piece Lumen() {
    Sketch s;
    // Lumen has no call to Legs(): the robe stands in for hips, legs and boots, with the hem
    // resting on y = 0.
    s.Add(S::Cone, {0, 0, 0}, {0.8f, 1.3f, 0.8f}, "#fafafa")                // robe
        .Add(S::Cylinder, {0, 0.04f, 0}, {0.82f, 0.08f, 0.82f}, "#ffca28")  // hem
        .Add(S::Capsule, {0, 1.12f, 0}, {0.4f, 0.46f, 0.32f}, "#ffe082")    // bodice
        .Add(S::Cylinder, {0, 0.92f, 0}, {0.42f, 0.06f, 0.36f}, "#ffca28")  // sash
        .Pair(S::Sphere, {0.22f, 1.3f, 0}, {0.2f, 0.18f, 0.2f}, "#fafafa")  // puffed sleeves
        .Limb({0.22f, 1.26f, 0}, {0.42f, 1.2f, 0.28f}, 0.06f, "#fafafa")    // arm to the orb
        .Limb({-0.22f, 1.26f, 0}, {-0.3f, 0.98f, 0.1f}, 0.06f, "#fafafa")
        .Add(S::Sphere, {-0.3f, 0.94f, 0.11f}, {0.09f, 0.09f, 0.09f}, "#ffd9b3")                // left hand
        .Add(S::Sphere, {0, 1.55f, 0.01f}, {0.32f, 0.34f, 0.32f}, "#ffd9b3")                    // face
        .Pair(S::Box, {0.065f, 1.56f, 0.155f}, {0.06f, 0.025f, 0.02f}, "#5d4037", {0, 0, -12})  // closed eyes
        .Add(S::Box, {0, 1.47f, 0.15f}, {0.05f, 0.015f, 0.02f}, "#c2185b")                      // smile
        .Add(S::Sphere, {0, 1.6f, -0.04f}, {0.36f, 0.34f, 0.36f}, "#ffd54f")                    // hair
        .Add(S::Capsule, {0, 1.36f, -0.16f}, {0.26f, 0.44f, 0.12f}, "#ffd54f");                 // hair down the back
    return {"Player_Lumen", s};
}

Piece LumenHalo() {
    Sketch s;
    // Twelve flattened beads in steps of 30 degrees make the ring. At radius 0.24 their centres
    // are about 0.124 apart and each is 0.1 wide, so small gaps remain; fewer beads or a larger
    // radius widen them. The ring is shifted back 0.03 to stay over the head.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 6;
        s.Add(S::Sphere, {std::cos(a) * 0.24f, 1.9f, std::sin(a) * 0.24f - 0.03f}, {0.1f, 0.05f, 0.1f}, "#fff59d");
    }
    return {"Player_Lumen_Glow", s};
}

Piece LumenOrbSetting() {
    Sketch s;
    // Three claws, 2.0944 radians or 120 degrees apart, lean outwards from radius 0.08 at the foot
    // to 0.15 at the tip. The tips thus stand outside the orb, whose radius is 0.13, and the feet
    // are sunk in the disc added below.
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * 2.0944f;
        s.Spike({std::cos(a) * 0.08f, -0.16f, std::sin(a) * 0.08f}, {std::cos(a) * 0.15f, 0.06f, std::sin(a) * 0.15f},
                0.025f, "#ffca28");
    }
    s.Add(S::Cylinder, {0, -0.17f, 0}, {0.16f, 0.05f, 0.16f}, "#ffca28");
    return {"Player_Lumen_Gun", s};
}

Piece LumenOrb() {
    Sketch s;
    // Both spheres share a centre, so the slim one shows just where it leaves the round one: it
    // reaches 0.2 up and down against 0.13, leaving a point of 0.07 at either end.
    s.Add(S::Sphere, {0, 0, 0}, {0.26f, 0.26f, 0.26f}, "#ffca28")
        .Add(S::Sphere, {0, 0, 0}, {0.08f, 0.4f, 0.08f}, "#fff59d");
    return {"Player_Lumen_GunGlow", s};
}

// The clone: a see-through figure of light, the hero's shape without its gear.
Piece Clone() {
    Sketch s;
    // The last two hex digits of these colours are the opacity: 8c is 140 of 255, about 55
    // percent, and 99 on the head is 60 percent. Passing one colour for trousers and boots keeps
    // the legs a single tone.
    Legs(s, 0.12f, 0.08f, "#4dd0e18c", "#4dd0e18c");
    s.Add(S::Capsule, {0, 1.1f, 0}, {0.44f, 0.56f, 0.3f}, "#80deea8c")
        .Limb({0.24f, 1.26f, 0}, {0.3f, 1.0f, 0.2f}, 0.055f, "#80deea8c")
        .Limb({-0.24f, 1.26f, 0}, {-0.08f, 1.04f, 0.3f}, 0.055f, "#80deea8c")
        .Add(S::Sphere, {0, 1.56f, 0}, {0.36f, 0.38f, 0.36f}, "#b2ebf299");
    return {"Player_DoubleTeam", s};
}

Piece CloneRifle() {
    Sketch s;
    s.Add(S::Box, {0, 0, 0.08f}, {0.1f, 0.12f, 0.46f}, "#e0f7fab2")
        .Rod({0, 0, 0.3f}, {0, 0, 0.44f}, 0.03f, "#e0f7fab2");
    return {"Player_DoubleTeam_Gun", s};
}

}  // namespace

// The builders are local to this source, so a new one yields nothing until it is listed here. Each
// starts from an empty Sketch, which makes the order of the calls free; it sets just the order of
// the result.
std::vector<Piece> HeroPieces() {
    return {Nova(),    NovaVisor(),  NovaRifle(),  Rook(),  RookSlit(),  RookCannon(),      Vex(),
            VexEyes(), VexPistols(), VexNeedles(), Lumen(), LumenHalo(), LumenOrbSetting(), LumenOrb(),
            Clone(),   CloneRifle()};
}

// The heroes of the character table, each over its own colours.
std::vector<PortraitSubject> HeroPortraits() {
    // The first string must match the name that the body's builder returns, such as "Player_Nova"
    // from Nova(). The colours are fractions from 0 to 1, with the brighter one first in each row.
    // The clone has no row.
    return {{"Player_Nova", "Char_Nova", {0.3f, 0.55f, 0.95f}, {0.06f, 0.1f, 0.3f}},
            {"Player_Rook", "Char_Rook", {0.95f, 0.55f, 0.3f}, {0.3f, 0.07f, 0.05f}},
            {"Player_Vex", "Char_Vex", {0.62f, 0.4f, 0.9f}, {0.12f, 0.04f, 0.22f}},
            {"Player_Lumen", "Char_Lumen", {0.4f, 0.85f, 0.72f}, {0.05f, 0.22f, 0.2f}}};
}

}  // namespace qv::modelgen
