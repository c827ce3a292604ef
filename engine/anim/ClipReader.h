#pragma once
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AssetReader.h"

namespace qv {

// Reads one clip object at `path` of an asset (a clip file's root, or a clip written inline in a
// controller). Problems go to the reader; the clip is only meaningful while the reader stays ok.
std::shared_ptr<AnimationClip> ReadClip(const FieldValue& value, AssetReader& reader, const std::string& path);

}  // namespace qv
