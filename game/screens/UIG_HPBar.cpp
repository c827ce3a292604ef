#include "game/screens/UIG_HPBar.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldGraphics.h"
#include "game/actors/UCharacter.h"
#include "game/actors/UStatBase.h"
#include "game/screens/UIG_Main.h"
#include "game/tables/MonsterEnums.h"

QV_COMPONENT(UIG_HPBar) {
    t.Field("Tr_HPBarBG", &UIG_HPBar::Tr_HPBarBG)
        .Field("Tr_HPBar", &UIG_HPBar::Tr_HPBar)
        .Field("BarBGSpeed", &UIG_HPBar::BarBGSpeed)
        .Field("BarBGDelay", &UIG_HPBar::BarBGDelay);
}

namespace {

constexpr float kGapPixels = 6;  // between the bar and the body, the screen's edge or the HUD

bool IsBoss(const UCharacter& character) {
    const auto* kind = dynamic_cast<const IMonsterKind*>(&character);
    if (!kind) return false;
    const eMONSTER_TYPE type = kind->GetMonsterType();
    return type == eMONSTER_TYPE::MiniBoss || type == eMONSTER_TYPE::FinalBoss;
}

// The box on the screen around the points, grown by what each adds to it.
struct FScreenBox {
    float left = 1e30f, bottom = 1e30f, right = -1e30f, top = -1e30f;
    void Add(const qv::Vec3& pixel) {
        left = std::min(left, pixel.x);
        right = std::max(right, pixel.x);
        bottom = std::min(bottom, pixel.y);
        top = std::max(top, pixel.y);
    }
    bool Empty() const { return left > right; }
    qv::PixelRect Rect() const { return {left, bottom, right - left, top - bottom}; }
};

// The character's body on the screen: the corners of its meshes' boxes.
FScreenBox BodyOnScreen(const UCharacter& character, const qv::Camera& camera) {
    FScreenBox box;
    for (const FMeshInfo& info : character.GetMeshList()) {
        const qv::MeshRenderer* renderer = info._Renderer.get();
        if (!renderer || !renderer->gameObject().activeInHierarchy()) continue;
        const qv::MeshBounds& bounds =
            renderer->model ? renderer->model->bounds() : qv::PrimitiveMeshBounds(renderer->mesh);
        const qv::Mat4& model = renderer->transform().localToWorld();
        for (int corner = 0; corner < 8; ++corner) {
            const qv::Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
            box.Add(camera.WorldToScreenPoint(qv::Vec3(model * qv::Vec4(bounds.center + sign * bounds.halfExtent, 1))));
        }
    }
    return box;
}

}  // namespace

void UIG_HPBar::Start() {
    UCharacter* character = gameObject().GetComponentInParent<UCharacter>();
    _Owner = character;
    for (const qv::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<qv::SpriteRenderer>())
        _HalfSize = glm::max(_HalfSize, sprite->size * 0.5f);
    ParentStat = character ? character->GetStat() : nullptr;
    if (!ParentStat) return;
    _hpListener = ParentStat->_HPChangedDelegate.Add([self = qv::Ref<UIG_HPBar>(this)] {
        if (self) self->_DG_HPChanged();
    });
    CurScale = ParentStat->GetHPRate();
    BGScale = CurScale;
    Delay = BarBGDelay;
    _SetScaleX(Tr_HPBar, CurScale);
    _SetScaleX(Tr_HPBarBG, BGScale);
    _ShowBars();
}

void UIG_HPBar::OnDestroy() {
    if (ParentStat) ParentStat->_HPChangedDelegate.Remove(_hpListener);
}

void UIG_HPBar::_DG_HPChanged() {
    if (!ParentStat) return;
    CurScale = ParentStat->GetHPRate();
    _SetScaleX(Tr_HPBar, CurScale);
    _ShowBars();
}

// An empty bar over a fallen character is only clutter; it comes back with the hit points. The trailing
// background shows only while it trails: level with the bar, the bar covers it exactly, and drawing it
// anyway costs a blended strip over every monster.
void UIG_HPBar::_ShowBars() {
    const bool shown = CurScale > 0;
    for (qv::Transform* child : transform().children()) {
        const bool trail = Tr_HPBarBG && &child->gameObject() == Tr_HPBarBG.get();
        const bool wanted = shown && (!trail || BGScale > CurScale);
        if (child->gameObject().activeSelf() != wanted) child->gameObject().SetActive(wanted);
    }
}

void UIG_HPBar::Update() {
    transform().SetEulerAngles({45, 0, 0});
    if (BGScale == CurScale) {
        Delay = BarBGDelay;
        return;
    }
    if (BGScale < CurScale) {
        BGScale = CurScale;
    } else {
        Delay -= qv::Time::deltaTime();
        if (Delay > 0) return;
        BGScale = std::max(CurScale, BGScale - BarBGSpeed * qv::Time::deltaTime());
    }
    _SetScaleX(Tr_HPBarBG, BGScale);
    _ShowBars();
}

bool UIG_HPBar::StandsClear() const { return _Owner && IsBoss(*_Owner); }

void UIG_HPBar::LateUpdate() {
    if (!StandsClear() || CurScale <= 0) return;
    if (const qv::Camera* camera = qv::Camera::main()) _StandClear(*camera);
}

qv::PixelRect UIG_HPBar::BodyScreenRect(const qv::Camera& camera) const {
    return _Owner ? BodyOnScreen(*_Owner, camera).Rect() : qv::PixelRect{};
}

qv::PixelRect UIG_HPBar::ScreenRect(const qv::Camera& camera) const {
    FScreenBox box;
    for (int corner = 0; corner < 4; ++corner) {
        const qv::Vec3 local{corner & 1 ? _HalfSize.x : -_HalfSize.x, corner & 2 ? _HalfSize.y : -_HalfSize.y, 0};
        box.Add(camera.WorldToScreenPoint(transform().TransformPoint(local)));
    }
    return box.Rect();
}

// Over the head when that is on screen and clear of the HUD, else under the feet; kept inside the safe
// area sideways. Once under the feet the bar waits for room to spare before it goes back, so a boss
// pacing at the top does not make it flicker.
void UIG_HPBar::_StandClear(const qv::Camera& camera) {
    const FScreenBox body = BodyOnScreen(*_Owner, camera);
    if (body.Empty()) return;
    const qv::PixelRect bar = ScreenRect(camera);
    const qv::Screen& screen = qv::Engine::Get().screen();
    const float width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
    const float safeTop = height * (1 - screen.safeInsets.top) - kGapPixels;
    const float safeLeft = width * screen.safeInsets.left + kGapPixels;
    const float safeRight = width * (1 - screen.safeInsets.right) - kGapPixels;

    const float centerX = std::clamp((body.left + body.right) * 0.5f, safeLeft + bar.width * 0.5f,
                                     std::max(safeLeft + bar.width * 0.5f, safeRight - bar.width * 0.5f));
    const auto at = [&](float bottom) {
        return qv::PixelRect{centerX - bar.width * 0.5f, bottom, bar.width, bar.height};
    };
    const UIG_Main* hud = UIG_Main::Inst();
    const auto clear = [&](const qv::PixelRect& r, float spare) {
        if (r.y + r.height + spare > safeTop) return false;
        if (hud)
            for (const UIG_Main::FFixedElement& fixed : hud->FixedElements())
                if (qv::PixelRect{r.x, r.y, r.width, r.height + spare}.Overlaps(fixed.Rect)) return false;
        return true;
    };
    const qv::PixelRect overHead = at(body.top + kGapPixels);
    _UnderFeet = !clear(overHead, _UnderFeet ? bar.height : 0);
    const qv::PixelRect chosen = _UnderFeet ? at(body.bottom - kGapPixels - bar.height) : overHead;

    // Back into the world on the plane through the bar, square to the view, so its size stays.
    const qv::Vec2 pixel{chosen.x + chosen.width * 0.5f, chosen.y + chosen.height * 0.5f};
    const qv::Ray ray = camera.ScreenPointToRay(pixel);
    const qv::Vec3 forward = camera.transform().forward();
    const float along = glm::dot(ray.direction, forward);
    if (std::fabs(along) < 1e-4f) return;
    const float t = glm::dot(transform().position() - ray.origin, forward) / along;
    transform().SetPosition(ray.origin + ray.direction * t);
}

void UIG_HPBar::_SetScaleX(const qv::Ref<qv::GameObject>& bar, float x) {
    if (!bar) return;
    qv::Vec3 scale = bar->transform().localScale();
    scale.x = x;
    bar->transform().SetLocalScale(scale);
}
