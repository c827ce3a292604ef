#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/RenderList.h"

namespace qv {

// Draws a primitive shape, or a model in its place, with a material at the object's transform.
class MeshRenderer : public Component, public RenderListed {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    ModelRef model;  // when set, drawn instead of the primitive, in its palette's colours tinted by the material
    // The material as assigned (shared with every renderer that uses the same asset); "material" in templates.
    MaterialRef sharedMaterial;

    // The renderer's own copy of its material, made on first use, so changes affect only this renderer.
    Material& material();
    void SetMaterial(MaterialRef material) { sharedMaterial = std::move(material); }
    int materialCount() const { return sharedMaterial ? 1 : 0; }

    // Draws the pose of this moment for the given real seconds while the object plays on: a hit-stop
    // that changes nothing of the play. A hold in progress is not lengthened, so a stream of hits
    // cannot freeze the look.
    void HoldPose(double seconds);
    // The world matrix drawn at this real time (Time::unscaledTime): the held pose while it lasts.
    const Mat4& drawnModel(double now) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    MaterialRef ownCopy_;
    Mat4 heldModel_{1.0f};
    double heldUntil_ = -1;
};

// A soft dark disc on the ground under the object.
class BlobShadow : public Component, public RenderListed {
public:
    float radius = 0.5f;
    float opacity = 0.45f;
    float groundHeight = 0;  // world height of the ground the shadow lies on

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qv
