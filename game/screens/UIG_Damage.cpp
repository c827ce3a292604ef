/*
 * Splits a number into decimal digits, shows one sprite per digit and lets the whole number drift.
 * SetDamage picks the drift and switches on the digits it needs; LateUpdate then moves the parent
 * and tilts the sprites each frame. NumberImage has to be set before SetDamage, since _Show picks
 * the digit sprites from it.
 */
#include "game/screens/UIG_Damage.h"

#include <cstdlib>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

QV_COMPONENT(UIG_Damage) {}

namespace {
constexpr const char* kDigitNames[UIG_Damage::DigitCount] = {"Num_1", "Num_10", "Num_100", "Num_1000"};
}

void UIG_Damage::Awake() {
    for (int i = 0; i < DigitCount; ++i) {
        // A digit child that isn't found leaves a null entry, which the other methods skip.
        qv::Transform* digit = transform().Find(kDigitNames[i]);
        SpriteArray[i] = digit ? digit->gameObject().GetComponent<qv::SpriteRenderer>() : nullptr;
        if (SpriteArray[i]) SpriteArray[i]->gameObject().SetActive(false);
    }
}

int UIG_Damage::SetDamage(int Dmg) {
    const float yaw = qv::Random::Range(-180.0f, 180.0f);
    const float speed = qv::Random::Range(0.0f, 1.5f);
    // Turning the forward vector about the vertical axis keeps the drift level, at 0 to 1.5 units
    // per second.
    RandomDirection = qv::EulerDegrees({0, yaw, 0}) * qv::Vec3{0, 0, 1} * speed;

    // A reused number may still show digits of its last value: 7 after 120 would otherwise keep
    // two old ones.
    for (auto& sprite : SpriteArray)
        if (sprite) sprite->gameObject().SetActive(false);
    const int value = std::abs(Dmg);
    int shown = 0;
    int rest = value;
    // The body runs at least once, so 0 shows a single digit. 507 places 7, 0, 5 and answers 3;
    // 12345 stops after 5, 4, 3, 2 and answers 4.
    do {
        _Show(shown, rest % 10);
        rest /= 10;
        ++shown;
    } while (rest > 0 && shown < DigitCount);
    return shown;
}

void UIG_Damage::_Show(int place, int digit) {
    const qv::Ref<qv::SpriteRenderer>& sprite = SpriteArray[static_cast<std::size_t>(place)];
    if (!sprite) return;
    if (NumberImage && digit < static_cast<int>(NumberImage->size()))
        sprite->sprite = (*NumberImage)[static_cast<std::size_t>(digit)];
    sprite->gameObject().SetActive(true);
}

void UIG_Damage::LateUpdate() {
    if (qv::Transform* parent = transform().parent())
        parent->SetPosition(parent->position() + RandomDirection * qv::Time::deltaTime());
    const qv::Camera* camera = qv::Camera::main();
    const float pitch = camera ? camera->transform().eulerAngles().x : 0.0f;
    for (auto& sprite : SpriteArray)
        if (sprite) sprite->transform().SetEulerAngles({pitch, 0, 0});
}
