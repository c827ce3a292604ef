// The monsters, the boxes and the bosses, each kind its own outline. They face +z and stand on y = 0 in their
// pivot's space (the template's model node scales the big ones).
#include <cmath>

#include "tools/modelgen/Sketch.h"

namespace qv::modelgen {

namespace {

using S = Shape;
// Needed because std::cos and std::sin work in radians, whereas the rotations handed to a Sketch
// are in degrees; Spitter() converts one into the other.
constexpr float kPi = 3.14159265f;

// `count` legs a side from the body's flank to the ground, with a knee above and outside the foot.
void InsectLegs(Sketch& s, int count, float hipX, float hipY, float z0, float z1, float reach, float radius,
                const std::string& color) {
    // A count of 0 draws nothing.
    for (int i = 0; i < count; ++i) {
        // t runs from 0 at the first leg to 1 at the last, so the end legs sit exactly on z0 and
        // z1. A single leg takes 0.5, the middle, which also avoids dividing by zero.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
        const float z = z0 + (z1 - z0) * t;
        // Fans the legs out: front ones reach forward, rear ones back, the middle one straight
        // out. The knee moves by the splay and the foot by twice as much. For the beetle's rear
        // leg the splay is -0.125, which takes z from -0.32 at the hip to -0.445 at the knee and
        // -0.57 at the foot.
        const float splay = (t - 0.5f) * 0.25f;
        // The knee is 60 percent of the way out and 0.12 above the hip, so the leg rises before it
        // drops. With the beetle's hip at x 0.36, y 0.3 and a reach of 0.34, the knee is at x
        // 0.564, y 0.42 and the foot at x 0.7, y 0.02.
        const Vec3 hip{hipX, hipY, z}, knee{hipX + reach * 0.6f, hipY + 0.12f, z + splay},
            foot{hipX + reach, 0.02f, z + splay * 2};
        // Both limbs share the knee point, so the joint cannot open; the shin is a fifth thinner
        // than the thigh.
        s.PairLimb(hip, knee, radius, color).PairLimb(knee, foot, radius * 0.8f, color);
    }
}

// The pale sphere is a highlight. It is added singly at negative x, since a mirrored pair would
// read as a second set of eyes.
Piece Slime() {
    Sketch s;
    s.Add(S::Sphere, {0, 0.36f, 0}, {0.92f, 0.68f, 0.92f}, "#66bb6a")
        .Add(S::Sphere, {0, 0.1f, 0}, {1.04f, 0.22f, 1.04f}, "#4caf50")                   // the puddle it slides on
        .Add(S::Cone, {0, 0.62f, -0.02f}, {0.34f, 0.24f, 0.34f}, "#66bb6a", {-10, 0, 0})  // dollop on top
        .Add(S::Sphere, {-0.2f, 0.56f, 0.22f}, {0.16f, 0.1f, 0.12f}, "#e8f5e9")
        .Eyes({0.16f, 0.46f, 0.35f}, 0.18f, "#ffffff", "#111111")
        .Add(S::Box, {0, 0.3f, 0.43f}, {0.16f, 0.035f, 0.03f}, "#1b5e20");
    return {"Mon_Slime", s};
}

Piece SlimeKing() {
    Sketch s;
    // The body's top is at y 0.72 + 0.66 = 1.38 and the crown band starts at 1.34, so the band is
    // sunk 0.04 into the body and does not hover.
    s.Add(S::Sphere, {0, 0.72f, 0}, {1.7f, 1.32f, 1.7f}, "#1e88e5")
        .Add(S::Sphere, {0, 0.18f, 0}, {1.9f, 0.38f, 1.9f}, "#1565c0")
        .Add(S::Sphere, {-0.4f, 1.1f, 0.35f}, {0.3f, 0.18f, 0.24f}, "#bbdefb")
        .Add(S::Cylinder, {0, 1.42f, 0}, {0.66f, 0.16f, 0.66f}, "#ffd600")  // crown band
        .Eyes({0.3f, 0.95f, 0.68f}, 0.26f, "#ffffff", "#111111")
        .Pair(S::Box, {0.3f, 1.13f, 0.74f}, {0.3f, 0.06f, 0.06f}, "#0d47a1", {0, 0, -18})  // frowning brows
        .Add(S::Box, {0, 0.58f, 0.8f}, {0.5f, 0.08f, 0.06f}, "#0d47a1")                    // mouth
        .PairSpike({0.14f, 0.56f, 0.8f}, {0.14f, 0.44f, 0.8f}, 0.04f, "#ffffff");          // fangs
    // Five points, 72 degrees apart. The quarter turn added to the angle puts the first one at the
    // front: for i = 0 the base is at x 0, z 0.27 and the tip at z 0.33. The bases at y 1.48 lie
    // just inside the band, which ends at 1.5, and the tips lean 0.06 outwards.
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / 5 + kPi / 2;
        const Vec3 base{std::cos(a) * 0.27f, 1.48f, std::sin(a) * 0.27f};
        s.Spike(base, base + Vec3{std::cos(a) * 0.06f, 0.3f, std::sin(a) * 0.06f}, 0.07f, "#ffd600");
    }
    return {"Mon_SlimeKing", s};
}

// Placed from the crown's measurements: y 1.42 is the middle of the band and z 0.33 its radius, so
// the jewel is half set into the front, right below the first point.
Piece SlimeKingJewel() {
    Sketch s;
    s.Add(S::Sphere, {0, 1.42f, 0.33f}, {0.14f, 0.14f, 0.08f}, "#ff1744");
    return {"Mon_SlimeKing_Glow", s};
}

Piece Mushroom() {
    Sketch s;
    // The gills are a thin disc cutting through the cap near its lower edge. At y 0.56 the cap is
    // about 0.44 in radius and the disc 0.45, so a narrow pale rim shows all round.
    s.Add(S::Cylinder, {0, 0.3f, 0}, {0.42f, 0.56f, 0.42f}, "#fff3e0")            // stem
        .Add(S::Sphere, {0, 0.7f, 0}, {1.04f, 0.52f, 1.04f}, "#e53935")           // cap
        .Add(S::Cylinder, {0, 0.56f, 0}, {0.9f, 0.05f, 0.9f}, "#ffccbc")          // gills
        .Pair(S::Sphere, {0.13f, 0.05f, 0.06f}, {0.18f, 0.1f, 0.26f}, "#ffe0b2")  // feet
        .PairLimb({0.2f, 0.34f, 0}, {0.34f, 0.22f, 0.08f}, 0.045f, "#fff3e0")     // stubby arms
        .Eyes({0.1f, 0.38f, 0.2f}, 0.1f, "#ffffff", "#111111");
    // Each dot is a flat sphere whose centre was chosen close to the cap's curve, which has to be
    // worked out again if the cap changes. The first is 0.286 from the axis, where the cap is
    // about 0.917 high; the dot spans y 0.865 to 0.935, so its top peeks out.
    const Vec3 dots[] = {{0.26f, 0.9f, 0.12f},
                         {-0.24f, 0.9f, -0.14f},
                         {0.02f, 0.97f, -0.3f},
                         {-0.12f, 0.92f, 0.28f},
                         {0.3f, 0.84f, -0.26f}};
    for (const Vec3& d : dots) s.Add(S::Sphere, d, {0.16f, 0.07f, 0.16f}, "#ffffff");
    return {"Mon_Mushroom", s};
}

// The bat is modelled in the air: its feet, the lowest part, end at y 0.64. The wing's two bones
// meet at x 0.55, and the membrane panels are rolled 12 and -18 degrees so that the inner one
// rises with its bone and the outer one falls with the next.
Piece Bat() {
    Sketch s;
    s.Add(S::Sphere, {0, 0.98f, -0.04f}, {0.44f, 0.46f, 0.42f}, "#4a148c")           // body
        .Add(S::Sphere, {0, 1.16f, 0.12f}, {0.34f, 0.3f, 0.3f}, "#6a1b9a")           // head
        .PairSpike({0.1f, 1.26f, 0.1f}, {0.16f, 1.5f, 0.06f}, 0.06f, "#4a148c")      // ears
        .PairSpike({0.05f, 1.06f, 0.24f}, {0.05f, 0.98f, 0.25f}, 0.018f, "#ffffff")  // fangs
        .PairLimb({0.08f, 0.78f, -0.02f}, {0.08f, 0.64f, 0}, 0.025f, "#311b92")      // feet
        // Wings: a bone along the front edge, the membrane in two panels behind it.
        .PairLimb({0.18f, 1.06f, 0}, {0.55f, 1.18f, 0.02f}, 0.03f, "#311b92")
        .PairLimb({0.55f, 1.18f, 0.02f}, {0.98f, 1.0f, -0.08f}, 0.025f, "#311b92")
        .Pair(S::Box, {0.38f, 1.04f, -0.14f}, {0.42f, 0.025f, 0.34f}, "#311b92", {0, 8, 12})
        .Pair(S::Box, {0.76f, 1.02f, -0.2f}, {0.46f, 0.025f, 0.3f}, "#311b92", {0, 14, -18});
    return {"Mon_Bat", s};
}

// The eyes are centred at z 0.26, right about where the head's surface lies at that height and
// width, so roughly half of each shows.
Piece BatEyes() {
    Sketch s;
    s.Pair(S::Sphere, {0.08f, 1.18f, 0.26f}, {0.08f, 0.07f, 0.05f}, "#ff1744");
    return {"Mon_Bat_Glow", s};
}

Piece Beetle() {
    Sketch s;
    // The horn is made of two spikes. The hook starts on the horn's own line at y 0.78, near three
    // quarters of its length, and points back towards the body.
    s.Add(S::Sphere, {0, 0.46f, -0.08f}, {0.92f, 0.56f, 1.16f}, "#00695c")          // shell
        .Add(S::Box, {0, 0.74f, -0.1f}, {0.03f, 0.03f, 1.0f}, "#004d40")            // wing seam
        .Add(S::Sphere, {0, 0.3f, -0.04f}, {0.8f, 0.26f, 1.04f}, "#263238")         // underbelly
        .Add(S::Sphere, {0, 0.38f, 0.52f}, {0.5f, 0.38f, 0.38f}, "#455a64")         // head
        .Spike({0, 0.46f, 0.62f}, {0, 0.9f, 0.92f}, 0.09f, "#ffd600")               // horn
        .Spike({0, 0.78f, 0.82f}, {0, 0.82f, 0.62f}, 0.04f, "#ffd600")              // its hook
        .PairSpike({0.12f, 0.28f, 0.66f}, {0.06f, 0.24f, 0.86f}, 0.04f, "#212121")  // mandibles
        .Eyes({0.17f, 0.44f, 0.66f}, 0.08f, "#ffd600", "#111111");
    // Three legs a side spread over z -0.32 to 0.3, the middle one at -0.01. That one's hip at x
    // 0.36 starts inside the underbelly, which is 0.4 to either side there.
    InsectLegs(s, 3, 0.36f, 0.3f, -0.32f, 0.3f, 0.34f, 0.04f, "#212121");
    return {"Mon_Beetle", s};
}

Piece Crab() {
    Sketch s;
    // Each stalk ends at y 0.72 and the eye on it spans 0.71 to 0.81, so moving one means moving
    // the other. The upper pincer is the longer of the two, 0.24 against 0.18, which leaves the
    // claw slightly hooked.
    s.Add(S::Sphere, {0, 0.36f, 0}, {1.1f, 0.44f, 0.8f}, "#ff7043")                // shell
        .Add(S::Sphere, {0, 0.46f, -0.04f}, {0.8f, 0.2f, 0.56f}, "#ff8a65")        // its ridge
        .PairLimb({0.38f, 0.36f, 0.22f}, {0.5f, 0.42f, 0.44f}, 0.06f, "#d84315")   // claw arms
        .Pair(S::Sphere, {0.52f, 0.44f, 0.62f}, {0.34f, 0.26f, 0.36f}, "#d84315")  // claws
        .PairSpike({0.48f, 0.5f, 0.72f}, {0.46f, 0.52f, 0.96f}, 0.07f, "#d84315")  // upper pincers
        .PairSpike({0.56f, 0.38f, 0.72f}, {0.54f, 0.4f, 0.9f}, 0.05f, "#bf360c")   // lower pincers
        .PairLimb({0.12f, 0.5f, 0.24f}, {0.13f, 0.72f, 0.27f}, 0.025f, "#bf360c")  // eye stalks
        .Eyes({0.13f, 0.76f, 0.28f}, 0.1f, "#ffffff", "#111111");
    // The last leg's hip stops at z 0.1 to leave the front to the claw arms, which begin at 0.22.
    // With splay its foot still comes forward to z 0.35, short of the claws at 0.44.
    InsectLegs(s, 3, 0.44f, 0.3f, -0.28f, 0.1f, 0.36f, 0.04f, "#d84315");
    return {"Mon_Crab", s};
}

Piece FrostMage() {
    Sketch s;
    // The staff, the right hand and the crystal in the glow piece all share x 0.45 and z 0.25, and
    // the right arm ends next to that line at y 0.98. Shift them together or the mage lets go of
    // the staff.
    s.Add(S::Cone, {0, 0, 0}, {0.9f, 1.28f, 0.9f}, "#4fc3f7")               // robe
        .Add(S::Cylinder, {0, 0.04f, 0}, {0.92f, 0.08f, 0.92f}, "#e1f5fe")  // hem
        .Add(S::Cylinder, {0, 0.9f, 0}, {0.42f, 0.06f, 0.42f}, "#01579b")   // belt
        .Add(S::Capsule, {0, 1.05f, 0}, {0.4f, 0.4f, 0.36f}, "#29b6f6")     // chest
        .Limb({0.2f, 1.16f, 0}, {0.44f, 0.98f, 0.22f}, 0.065f, "#29b6f6")   // arm to the staff
        .Limb({-0.2f, 1.16f, 0}, {-0.32f, 0.86f, 0.14f}, 0.065f, "#29b6f6")
        .Add(S::Sphere, {-0.33f, 0.82f, 0.15f}, {0.1f, 0.1f, 0.1f}, "#e1f5fe")  // left hand
        .Add(S::Sphere, {0, 1.36f, 0}, {0.36f, 0.36f, 0.36f}, "#e1f5fe")        // face
        .Spike({0, 1.3f, 0.12f}, {0, 1.0f, 0.2f}, 0.12f, "#eceff1")             // beard
        .Add(S::Cylinder, {0, 1.5f, 0}, {0.62f, 0.05f, 0.62f}, "#01579b")       // hat brim
        .Spike({0, 1.5f, 0}, {0, 1.92f, -0.12f}, 0.2f, "#01579b")               // hat
        .Spike({0, 1.9f, -0.1f}, {0.08f, 2.0f, -0.26f}, 0.05f, "#01579b")       // its bent tip
        .Rod({0.45f, 0.04f, 0.25f}, {0.45f, 1.64f, 0.25f}, 0.03f, "#5d4037")    // staff
        .Add(S::Sphere, {0.45f, 0.98f, 0.25f}, {0.1f, 0.1f, 0.1f}, "#e1f5fe");  // right hand
    return {"Mon_FrostMage", s};
}

// Unturned, the cube would end at y 1.65, a hair above the staff's top at 1.64. Tilting it by 45
// degrees stretches its half height over the staff from 0.1 to about 0.14, which closes that gap
// and turns an edge to the viewer.
Piece FrostMageCrystal() {
    Sketch s;
    s.Add(S::Box, {0.45f, 1.75f, 0.25f}, {0.2f, 0.2f, 0.2f}, "#e0f7fa", {45, 45, 0})
        .Pair(S::Sphere, {0.07f, 1.38f, 0.16f}, {0.06f, 0.05f, 0.04f}, "#00e5ff");
    return {"Mon_FrostMage_Glow", s};
}

// A walking heap of stone: blocky legs, a chest of boulders and long arms ending in fists.
void Golem(Sketch& s, const std::string& stone, const std::string& dark, const std::string& light) {
    // Adds to the caller's sketch rather than returning a piece, so a caller can put more on top.
    // The chest stones repeat the torso's tilt of 8 degrees to lie against its front. The legs end
    // at y 0.36, where the torso begins. The head's front is at z 0.26, a figure both golems' eye
    // slits depend on.
    s.Pair(S::Box, {0.18f, 0.18f, 0}, {0.24f, 0.36f, 0.3f}, dark)                     // legs
        .Add(S::Box, {0, 0.62f, 0}, {0.78f, 0.52f, 0.56f}, stone, {8, 0, 0})          // torso, leaning in
        .Add(S::Box, {0.12f, 0.72f, 0.26f}, {0.28f, 0.22f, 0.1f}, light, {8, 10, 6})  // chest stones
        .Add(S::Box, {-0.16f, 0.56f, 0.27f}, {0.24f, 0.2f, 0.1f}, light, {8, -8, -4})
        .Pair(S::Sphere, {0.44f, 0.84f, 0}, {0.34f, 0.3f, 0.34f}, light)              // shoulders
        .PairLimb({0.46f, 0.8f, 0.02f}, {0.5f, 0.46f, 0.12f}, 0.09f, stone)           // arms
        .Pair(S::Box, {0.5f, 0.36f, 0.15f}, {0.26f, 0.28f, 0.26f}, dark, {0, 0, 10})  // fists
        .Add(S::Box, {0, 0.98f, 0.08f}, {0.4f, 0.28f, 0.36f}, dark);                  // head, sunk low
}

Piece Golemling() {
    Sketch s;
    Golem(s, "#9e9e9e", "#616161", "#bdbdbd");
    return {"Mon_Golemling", s};
}

// The slit spans z 0.25 to 0.28 and so stands 0.02 out of the head drawn by Golem().
Piece GolemlingEye() {
    Sketch s;
    s.Add(S::Box, {0, 1.0f, 0.265f}, {0.26f, 0.06f, 0.03f}, "#00e5ff");
    return {"Mon_Golemling_Glow", s};
}

Piece StoneGolem() {
    Sketch s;
    Golem(s, "#795548", "#5d4037", "#8d6e63");
    // Goes after Golem() on the same sketch. The moss slab has the torso's 8 degree tilt, so it
    // follows the shoulders, and the two clumps differ in size and place to keep the growth
    // uneven.
    s.Add(S::Box, {0, 0.92f, -0.04f}, {0.82f, 0.1f, 0.52f}, "#558b2f", {8, 0, 0})  // moss on the shoulders
        .Add(S::Sphere, {0.3f, 0.98f, -0.08f}, {0.24f, 0.12f, 0.2f}, "#689f38")
        .Add(S::Sphere, {-0.22f, 0.96f, -0.16f}, {0.2f, 0.1f, 0.18f}, "#689f38");
    return {"Mon_StoneGolem", s};
}

// The eye slit has the same height and depth as the golemling's because both heads come from
// Golem(). The crystals start at the torso's back and slant away from it, the middle one tallest
// at y 1.22 with a lower pair beside it.
Piece StoneGolemGlow() {
    Sketch s;
    s.Add(S::Box, {0, 1.0f, 0.265f}, {0.28f, 0.06f, 0.03f}, "#ff9100")
        .Spike({0, 0.86f, -0.22f}, {0, 1.22f, -0.4f}, 0.08f, "#ff9100")  // crystals on the back
        .PairSpike({0.2f, 0.84f, -0.2f}, {0.3f, 1.1f, -0.36f}, 0.06f, "#ff9100");
    return {"Mon_StoneGolem_Glow", s};
}

Piece Scorpion() {
    Sketch s;
    s.Add(S::Sphere, {0, 0.34f, 0.2f}, {0.7f, 0.36f, 0.6f}, "#8d6e63")            // head and thorax
        .Add(S::Sphere, {0, 0.36f, -0.26f}, {0.64f, 0.34f, 0.6f}, "#795548")      // abdomen
        .PairLimb({0.28f, 0.34f, 0.4f}, {0.42f, 0.36f, 0.56f}, 0.05f, "#6d4c41")  // claw arms
        .Pair(S::Sphere, {0.45f, 0.34f, 0.68f}, {0.26f, 0.2f, 0.32f}, "#6d4c41")
        .PairSpike({0.42f, 0.38f, 0.78f}, {0.4f, 0.38f, 0.98f}, 0.06f, "#6d4c41")
        .PairSpike({0.5f, 0.3f, 0.78f}, {0.48f, 0.3f, 0.94f}, 0.045f, "#5d4037")
        .Eyes({0.1f, 0.46f, 0.46f}, 0.08f, "#111111", "#ff1744");
    // The tail arcs up from the back and over, each segment smaller than the last.
    for (int i = 0; i < 6; ++i) {
        // Dividing by 5 for six segments makes t reach exactly 1 on the last.
        const float t = static_cast<float>(i) / 5;
        // The angle covers 85 percent of a half turn. As the height follows its sine, the tail
        // climbs and then comes down again: y is 0.42 at the root, about 1.22 at the fourth
        // segment and about 0.78 at the last. In z it first bulges back to about -0.57 and then
        // swings forward to -0.38.
        const float a = t * kPi * 0.85f;
        // Shrinks evenly from 0.28 at the root to 0.18 at the end; the colour alternates with i to
        // mark the joints.
        const float size = 0.28f - 0.1f * t;
        s.Add(S::Sphere, {0, 0.42f + std::sin(a) * 0.8f, -0.5f - std::sin(a * 0.6f) * 0.3f + (1 - std::cos(a)) * 0.22f},
              {size, size, size}, i % 2 ? "#a1887f" : "#8d6e63");
    }
    s.Spike({0, 1.22f, -0.3f}, {0, 1.0f, 0.02f}, 0.08f, "#ffea00");  // stinger
    // Four legs a side, so t takes thirds and the hips lie at z -0.36, -0.19, -0.01 and 0.16. The
    // claws are separate parts drawn above.
    InsectLegs(s, 4, 0.3f, 0.3f, -0.36f, 0.16f, 0.32f, 0.03f, "#5d4037");
    return {"Mon_Scorpion", s};
}

Piece Spitter() {
    Sketch s;
    // The mouth tube is a spike and so narrows towards z 0.62. The lips, a disc from z 0.58 to
    // 0.66, cover that tip and give the mouth a blunt end.
    s.Add(S::Capsule, {0, 0.58f, 0}, {0.68f, 0.84f, 0.68f}, "#9e9d24")            // bulb
        .Add(S::Sphere, {0, 0.94f, -0.08f}, {0.46f, 0.24f, 0.46f}, "#c0ca33")     // spotted crown
        .Spike({0, 0.74f, 0.22f}, {0, 0.74f, 0.62f}, 0.2f, "#33691e")             // mouth tube
        .Rod({0, 0.74f, 0.58f}, {0, 0.74f, 0.66f}, 0.14f, "#827717")              // its lips
        .PairLimb({0.12f, 0.96f, 0.12f}, {0.16f, 1.14f, 0.2f}, 0.03f, "#9e9d24")  // eye stalks
        .Eyes({0.16f, 1.16f, 0.22f}, 0.12f, "#ffee58", "#111111");
    for (int i = 0; i < 5; ++i) {  // leaves it squats on
        // The angle is measured from +z, hence sine for x and cosine for z, so that the same
        // angle, turned into degrees, can be the leaf's yaw and point its long side outwards. The
        // first leaf has a = 0.3: x 0.12, z 0.38 and a yaw of about 17 degrees.
        const float a = static_cast<float>(i) * 2 * kPi / 5 + 0.3f;
        s.Add(S::Sphere, {std::sin(a) * 0.4f, 0.06f, std::cos(a) * 0.4f}, {0.22f, 0.06f, 0.46f}, "#558b2f",
              {0, a * 180 / kPi, 0});
    }
    // The centres lie near the bulb's surface so that the spots show as bumps. The first is 0.323
    // from the axis of a bulb 0.34 in radius, which leaves about 0.05 of its 0.07 radius outside.
    const Vec3 spots[] = {{0.3f, 0.6f, 0.12f}, {-0.28f, 0.48f, 0.14f}, {0.1f, 0.42f, -0.32f}, {-0.2f, 0.74f, -0.24f}};
    for (const Vec3& d : spots) s.Add(S::Sphere, d, {0.14f, 0.14f, 0.14f}, "#c0ca33");
    return {"Mon_Spitter", s};
}

// Shares its centre at y 0.9 with WispFlame() and is about half as wide, so it sits wholly inside
// the flame and is seen through it.
Piece WispCore() {
    Sketch s;
    s.Add(S::Sphere, {0, 0.9f, 0}, {0.34f, 0.34f, 0.34f}, "#ffff8d")
        .Pair(S::Sphere, {0.07f, 0.94f, 0.15f}, {0.07f, 0.09f, 0.05f}, "#ffffff");
    return {"Mon_Wisp_Glow", s};
}

Piece WispFlame() {
    Sketch s;
    // The cc at the end of each colour is an opacity of 80 percent, which lets the core show. The
    // side tongues are written singly because they differ in height, 1.44 and 1.5. The tail ends
    // at y 0.42, so the wisp floats clear of the ground.
    s.Add(S::Sphere, {0, 0.9f, 0}, {0.66f, 0.62f, 0.66f}, "#ff6d00cc")
        .Spike({0, 1.1f, -0.04f}, {0, 1.7f, -0.2f}, 0.22f, "#ff9100cc")  // flame tongues
        .Spike({0.12f, 1.05f, -0.02f}, {0.3f, 1.44f, -0.12f}, 0.12f, "#ff9100cc")
        .Spike({-0.12f, 1.05f, -0.02f}, {-0.26f, 1.5f, -0.16f}, 0.13f, "#ff6d00cc")
        .Spike({0, 0.7f, 0}, {0, 0.42f, -0.06f}, 0.14f, "#ff6d00cc");  // wisp of a tail
    return {"Mon_Wisp", s};
}

Piece HiveQueen() {
    Sketch s;
    // The stripes are cylinders turned 90 degrees about x, so their second size runs along z and
    // their third becomes the height. The first is 0.8 wide at z -0.36, where the abdomen has
    // narrowed to about 0.76, and so shows as a raised ring.
    s.Add(S::Sphere, {0, 0.72f, -0.52f}, {0.8f, 0.72f, 1.04f}, "#fdd835")                   // abdomen
        .Add(S::Cylinder, {0, 0.72f, -0.36f}, {0.8f, 0.08f, 0.74f}, "#212121", {90, 0, 0})  // stripes
        .Add(S::Cylinder, {0, 0.72f, -0.66f}, {0.72f, 0.08f, 0.66f}, "#212121", {90, 0, 0})
        .Add(S::Cylinder, {0, 0.72f, -0.9f}, {0.5f, 0.07f, 0.44f}, "#212121", {90, 0, 0})
        .Spike({0, 0.66f, -1.0f}, {0, 0.56f, -1.24f}, 0.07f, "#212121")         // stinger
        .Add(S::Sphere, {0, 0.82f, 0.14f}, {0.52f, 0.5f, 0.5f}, "#3e2723")      // thorax
        .Add(S::Sphere, {0, 0.88f, 0.5f}, {0.4f, 0.38f, 0.36f}, "#fbc02d")      // head
        .PairLimb({0.08f, 1.02f, 0.6f}, {0.2f, 1.3f, 0.76f}, 0.02f, "#212121")  // antennae
        .Pair(S::Sphere, {0.2f, 1.31f, 0.77f}, {0.06f, 0.06f, 0.06f}, "#e040fb")
        .Add(S::Cylinder, {0, 1.07f, 0.48f}, {0.26f, 0.06f, 0.26f}, "#e040fb")  // crown
        .Eyes({0.12f, 0.92f, 0.64f}, 0.1f, "#d50000", "#4a0000");
    for (int i = 0; i < 3; ++i)
        s.PairSpike({0.09f * static_cast<float>(i - 1), 1.08f, 0.48f}, {0.12f * static_cast<float>(i - 1), 1.26f, 0.5f},
                    0.04f, "#e040fb");
    // The hips are high, at y 0.7, so the knees come up to 0.82 and the shins fall nearly the
    // whole way to the ground at x 0.7. That holds the abdomen off the floor.
    InsectLegs(s, 3, 0.2f, 0.7f, 0.0f, 0.3f, 0.5f, 0.03f, "#212121");
    return {"Mon_HiveQueen", s};
}

// The wings are spheres flattened to 0.03, with 7f giving about half opacity. The rear pair is
// smaller, lower and swept back further, so the two pairs can be told apart from above.
Piece HiveQueenWings() {
    Sketch s;
    s.Pair(S::Sphere, {0.5f, 1.16f, -0.16f}, {0.9f, 0.03f, 0.4f}, "#e1f5fe7f", {0, -20, 10})
        .Pair(S::Sphere, {0.4f, 1.08f, -0.42f}, {0.66f, 0.03f, 0.3f}, "#e1f5fe7f", {0, -40, 6});
    return {"Mon_HiveQueen_Wings", s};
}

Piece EmberWyrm() {
    Sketch s;
    const std::string red = "#c62828", dark = "#8e0000", belly = "#ff8f00", horn = "#ffecb3";
    // Turned 90 degrees, the capsules lie along z. The belly is narrower but set 0.12 lower, so
    // its underside at y 0.35 comes out 0.02 below the body's at 0.37. Neck and wing bones are
    // chained by shared points; both finger bones start at x 0.82, y 1.5, the end of the arm bone.
    s.Add(S::Capsule, {0, 0.72f, -0.12f}, {0.74f, 1.3f, 0.7f}, red, {90, 0, 0})  // body
        .Add(S::Capsule, {0, 0.6f, -0.06f}, {0.56f, 1.0f, 0.5f}, belly, {90, 0, 0})
        .Limb({0, 0.86f, 0.4f}, {0, 1.1f, 0.66f}, 0.17f, red)  // neck
        .Limb({0, 1.1f, 0.66f}, {0, 1.2f, 0.82f}, 0.15f, red)
        .Add(S::Box, {0, 1.24f, 0.9f}, {0.42f, 0.3f, 0.42f}, "#d32f2f")           // skull
        .Add(S::Box, {0, 1.16f, 1.14f}, {0.3f, 0.16f, 0.3f}, "#d32f2f")           // snout
        .Add(S::Box, {0, 1.04f, 1.04f}, {0.28f, 0.08f, 0.34f}, dark, {12, 0, 0})  // jaw
        .PairSpike({0.1f, 1.1f, 1.22f}, {0.1f, 1.02f, 1.24f}, 0.025f, "#ffffff")  // fangs
        .PairSpike({0.14f, 1.36f, 0.8f}, {0.22f, 1.56f, 0.5f}, 0.07f, horn)       // horns
        .PairSpike({0.2f, 1.22f, 0.8f}, {0.34f, 1.28f, 0.62f}, 0.04f, horn)
        // Legs with claws.
        .PairLimb({0.3f, 0.6f, 0.32f}, {0.36f, 0.14f, 0.42f}, 0.1f, red)
        .PairLimb({0.3f, 0.6f, -0.56f}, {0.38f, 0.14f, -0.5f}, 0.12f, red)
        .Pair(S::Box, {0.36f, 0.05f, 0.5f}, {0.18f, 0.1f, 0.24f}, dark)
        .Pair(S::Box, {0.38f, 0.05f, -0.42f}, {0.2f, 0.1f, 0.26f}, dark)
        // Wings: an arm bone, finger bones, and the membrane between them.
        .PairLimb({0.3f, 1.0f, 0}, {0.82f, 1.5f, -0.1f}, 0.05f, dark)
        .PairLimb({0.82f, 1.5f, -0.1f}, {1.5f, 1.2f, -0.4f}, 0.035f, dark)
        .PairLimb({0.82f, 1.5f, -0.1f}, {1.2f, 0.92f, -0.6f}, 0.03f, dark)
        .Pair(S::Box, {0.62f, 1.2f, -0.36f}, {0.7f, 0.03f, 0.62f}, "#ff6f00", {0, 10, 36})
        .Pair(S::Box, {1.14f, 1.2f, -0.42f}, {0.6f, 0.03f, 0.5f}, "#ff6f00", {0, 20, -22});
    for (int i = 0; i < 6; ++i) {  // the tail, tapering, ending in a blade
        // t goes from 0 at the body to 1 at the tip. The radius falls from 0.2 to 0.07, the height
        // from 0.62 to 0.32, and the sine bends the tail sideways, ending at x 0.135, z -1.62.
        const float t = static_cast<float>(i) / 5;
        const float r = 0.2f - 0.13f * t;
        s.Add(S::Sphere, {std::sin(t * 2.4f) * 0.2f, 0.62f - 0.3f * t, -0.72f - t * 0.9f}, {r * 2, r * 2, r * 2}, red);
    }
    // Starts at the centre of the last tail sphere, rounded by hand, so it has to be moved
    // whenever the tail's formula changes.
    s.Spike({0.13f, 0.32f, -1.62f}, {0.2f, 0.3f, -1.96f}, 0.1f, horn);
    for (int i = 0; i < 5; ++i) {  // spines down the back
        // The spines step back by 0.28, from z 0.5 to -0.62. The tip drops twice as fast as the
        // base, so they shorten from 0.2 to 0.12 towards the tail, and each leans 0.1 backwards.
        const float z = 0.5f - static_cast<float>(i) * 0.28f;
        s.Spike({0, 1.02f - static_cast<float>(i) * 0.02f, z}, {0, 1.22f - static_cast<float>(i) * 0.04f, z - 0.1f},
                0.06f, horn);
    }
    return {"Boss_EmberWyrm", s};
}

Piece EmberWyrmGlow() {
    Sketch s;
    s.Pair(S::Sphere, {0.13f, 1.3f, 1.07f}, {0.09f, 0.06f, 0.05f}, "#ffff00")
        .Add(S::Box, {0, 1.1f, 1.2f}, {0.22f, 0.03f, 0.2f}, "#ff6f00");  // fire in the mouth
    return {"Boss_EmberWyrm_Glow", s};
}

Piece VoidTitan() {
    Sketch s;
    const std::string armour = "#311b92", dark = "#1a0033", trim = "#b388ff", plate = "#4527a0";
    // Single parts all lie on x = 0 and the rest are pairs, so the titan is fully symmetrical.
    // Neighbouring blocks overlap: the hips reach y 0.77 and the chest begins at 0.73. The chest
    // plate's front at z 0.32 and the fists' front, also 0.32, are what the glow piece is fitted
    // to.
    s.PairLimb({0.22f, 0.6f, 0}, {0.26f, 0.1f, 0.04f}, 0.13f, dark)           // legs
        .Pair(S::Box, {0.26f, 0.06f, 0.08f}, {0.28f, 0.12f, 0.4f}, plate)     // feet
        .Pair(S::Box, {0.25f, 0.4f, 0.13f}, {0.2f, 0.24f, 0.08f}, trim)       // knee plates
        .Add(S::Box, {0, 0.66f, 0}, {0.6f, 0.22f, 0.4f}, dark)                // hips
        .Add(S::Box, {0, 1.04f, 0}, {1.04f, 0.62f, 0.6f}, armour)             // chest
        .Add(S::Box, {0, 0.98f, 0.27f}, {0.6f, 0.5f, 0.1f}, plate)            // chest plate
        .Pair(S::Sphere, {0.58f, 1.34f, 0}, {0.46f, 0.38f, 0.5f}, plate)      // pauldrons
        .PairSpike({0.6f, 1.46f, 0}, {0.84f, 1.86f, -0.06f}, 0.13f, trim)     // their spikes
        .PairLimb({0.66f, 1.2f, 0.04f}, {0.74f, 0.72f, 0.14f}, 0.13f, plate)  // arms
        .Pair(S::Box, {0.76f, 0.56f, 0.16f}, {0.3f, 0.3f, 0.32f}, dark)       // fists
        .Add(S::Sphere, {0, 1.58f, 0.04f}, {0.4f, 0.38f, 0.38f}, plate)       // helmet
        .PairSpike({0.14f, 1.7f, 0}, {0.26f, 1.98f, -0.14f}, 0.06f, trim)     // crest horns
        .Add(S::Box, {0, 1.52f, 0.2f}, {0.3f, 0.12f, 0.08f}, dark);           // face guard
    return {"Boss_VoidTitan", s};
}

Piece VoidTitanGlow() {
    Sketch s;
    // The core is centred at z 0.33, just in front of the chest plate, so slightly more than half
    // of it bulges out. The runes start at z 0.32, flush with the fists, and are 0.02 thick.
    s.Add(S::Sphere, {0, 1.05f, 0.33f}, {0.36f, 0.36f, 0.18f}, "#ea80fc")        // core
        .Add(S::Box, {0, 1.62f, 0.21f}, {0.3f, 0.06f, 0.04f}, "#ea80fc")         // visor
        .Pair(S::Box, {0.76f, 0.56f, 0.33f}, {0.22f, 0.05f, 0.02f}, "#ea80fc");  // knuckle runes
    return {"Boss_VoidTitan_Glow", s};
}

Piece SupplyCrate() {
    Sketch s;
    // Band and corner posts reach 0.37 from the middle against the crate's 0.35, so they stand out
    // as a frame. The cross is two bars at right angles, lying across the lid at y 0.7.
    s.Add(S::Box, {0, 0.35f, 0}, {0.7f, 0.7f, 0.7f}, "#a1887f")
        .Add(S::Box, {0, 0.35f, 0}, {0.74f, 0.12f, 0.74f}, "#5d4037")  // band
        .Add(S::Box, {0, 0.71f, 0}, {0.74f, 0.03f, 0.16f}, "#43a047")  // the green cross on the lid
        .Add(S::Box, {0, 0.71f, 0}, {0.16f, 0.03f, 0.74f}, "#43a047");
    // The two loops pair each x with each z and so give the four corners.
    for (const float x : {-0.33f, 0.33f})
        for (const float z : {-0.33f, 0.33f}) s.Add(S::Box, {x, 0.35f, z}, {0.08f, 0.72f, 0.08f}, "#5d4037");  // posts
    s.Pair(S::Cylinder, {0.37f, 0.5f, 0}, {0.06f, 0.2f, 0.06f}, "#3e2723", {0, 0, 90});  // rope handles
    return {"Box_SupplyCrate", s};
}

Piece TreasureChest() {
    Sketch s;
    // The lid is a whole cylinder laid on its side. Its axis is at y 0.54, the top of the box, and
    // its diameter of 0.6 equals the box's depth, so the lower half is hidden and the upper half
    // forms the arch, up to y 0.84.
    s.Add(S::Box, {0, 0.28f, 0}, {0.9f, 0.52f, 0.6f}, "#8d6e63")
        .Add(S::Cylinder, {0, 0.54f, 0}, {0.6f, 0.9f, 0.6f}, "#ffca28", {0, 0, 90})  // lid
        .Pair(S::Box, {0.3f, 0.4f, 0}, {0.08f, 0.8f, 0.64f}, "#ffb300")              // bands
        .Pair(S::Box, {0.3f, 0.62f, 0}, {0.085f, 0.12f, 0.66f}, "#ffb300")
        .Add(S::Box, {0, 0.44f, 0.31f}, {0.14f, 0.18f, 0.05f}, "#ffd600");  // lock
    return {"Box_TreasureChest", s};
}

// The cube's centre is 0.04 above the top of the lid, less than half its size, so it stays seated
// in the lid. The two 45 degree turns stand it on a corner like a cut stone.
Piece TreasureChestGem() {
    Sketch s;
    s.Add(S::Box, {0, 0.88f, 0}, {0.16f, 0.16f, 0.16f}, "#00e5ff", {45, 0, 45});
    return {"Box_TreasureChest_Glow", s};
}

}  // namespace

// The full list of what this source offers: a builder left out of it is never drawn, since the
// builders cannot be called from elsewhere. Parts of one figure, such as Bat() and BatEyes(), are
// separate entries tied together by the start of their names alone, so rename them together.
std::vector<Piece> MonsterPieces() {
    return {Slime(),       SlimeKing(),      SlimeKingJewel(),  Mushroom(),         Bat(),       BatEyes(),
            Beetle(),      Crab(),           FrostMage(),       FrostMageCrystal(), Golemling(), GolemlingEye(),
            StoneGolem(),  StoneGolemGlow(), Scorpion(),        Spitter(),          WispCore(),  WispFlame(),
            HiveQueen(),   HiveQueenWings(), EmberWyrm(),       EmberWyrmGlow(),    VoidTitan(), VoidTitanGlow(),
            SupplyCrate(), TreasureChest(),  TreasureChestGem()};
}

}  // namespace qv::modelgen
