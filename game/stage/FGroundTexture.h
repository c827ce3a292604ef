#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

struct FPlanetLook;

// The picture of a planet's ground, made in code from its colours: patches of dark and light soil, a fine
// grain and scattered specks. It tiles without seams, so the ground is laid from copies of it.
class FGroundTexture {
public:
    static constexpr int Size = 512;

    // The soil of a look's field, or of its boss arena; made on first use and kept (1 MB each), so the next
    // stage on the same planet makes nothing new.
    static std::shared_ptr<qv::Texture> For(const FPlanetLook& look, bool arena);
    static std::shared_ptr<qv::Texture> Make(qv::Vec3 dark, qv::Vec3 light, qv::Vec3 speck, int size);
};
