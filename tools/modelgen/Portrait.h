#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"

namespace qv::modelgen {

// A hero's portrait: its template drawn head and shoulders, three quarters from the front, over a backdrop
// in the hero's colours. `image` is the picture's name under Lobby/UI/Texture (the character table's
// CHARACTER_IMG).
struct PortraitSubject {
    std::string prefab;  // under InGame/Player/Prefab
    std::string image;
    Vec3 backdropInner, backdropOuter;
};

std::vector<PortraitSubject> HeroPortraits();

// Draws the subject's template as the game would show it: every model under it, placed by the template's
// transforms, coloured by its palette and material, lit like the lobby. Models are loaded through the
// resources (assets first, then the generated folder). False with a message when the template is unusable.
bool RenderPortrait(const PortraitSubject& subject, int size, PixelImage& out, std::string& error);

}  // namespace qv::modelgen
