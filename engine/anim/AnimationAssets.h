#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace qv {

template <class Asset>
struct AnimationLoadResult {
    std::shared_ptr<const Asset> asset;  // none when there are errors
    std::vector<std::string> errors;     // each names the source and the JSON path
};
using ClipLoadResult = AnimationLoadResult<AnimationClip>;
using ControllerLoadResult = AnimationLoadResult<AnimatorController>;

// Clip and controller JSON from text; `source` names it in messages. Controllers load the clips
// their states name through AnimationClips (or take an inline clip object).
ClipLoadResult ParseClip(std::string_view json, const std::string& source);
ControllerLoadResult ParseController(std::string_view json, const std::string& source);

// Clips by resource path without extension ("Anim/Slime/Attack"), parsed once and cached.
class AnimationClips {
public:
    static ClipLoadResult TryLoad(std::string_view path);
    // Logs every error and answers none when the clip is missing or broken.
    static std::shared_ptr<const AnimationClip> Load(std::string_view path);
    static void ClearCache();
};

// Controllers by resource path without extension, parsed once and cached.
class AnimatorControllers {
public:
    static ControllerLoadResult TryLoad(std::string_view path);
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);
    static void ClearCache();
};

}  // namespace qv
