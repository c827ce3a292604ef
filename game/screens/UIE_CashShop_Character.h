#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/FPurchaseCustom.h"

// The cash shop's character page: the characters not owned yet, one at a time, bought with goods.
class UIE_CashShop_Character : public qv::Component {
public:
    qv::Ref<qv::GameObject> Obj_InfoRoot;
    qv::Ref<qv::GameObject> Obj_AllBuyNotice;
    qv::Ref<qv::GameObject> Obj_Left;
    qv::Ref<qv::GameObject> Obj_Right;
    qv::Ref<qv::Image> Img_GoodsType;
    qv::Ref<qv::Text> T_GoodsValue;
    qv::Ref<qv::Text> T_Name;
    qv::Ref<qv::Image> Img_Character;
    qv::Ref<qv::Image> Img_Skill;
    qv::Ref<qv::Text> T_SkillName;
    qv::Ref<qv::Text> T_SkillDesc;
    qv::Ref<qv::Text> T_StatHP;
    float DispRateHP = 1;
    qv::Ref<qv::Text> T_StatAttackPower;
    float DispRateAttackPower = 1;
    qv::Ref<qv::Text> T_StatAttackSpeed;
    float DispRateAttackSpeed = 100;
    qv::Ref<qv::Text> T_StatMoveSpeed;
    float DispRateMoveSpeed = 100;
    qv::Ref<qv::Text> T_StatSkillPower;
    float DispRateSkillPower = 100;
    // 0 or less: the first character not owned.
    std::int32_t DisplayCharacterID = 0;

    void SetInfo();
    void OnPrevCharacter();
    void OnNextCharacter();
    void OnBuyCharacter();

private:
    int _GetFistCharacterID() const;
    int _GetBuyCharacterCount() const;
    void _SetDispInfo(int dispID);
    int _GetPrevCharacterID() const;
    int _GetNextCharacterID() const;
    void _BuyCharacterSuccess();
    // The next character not owned walking the account's list by `step` (±1) from the displayed
    // one, wrapping around; none when no other one is left.
    int _WalkNotOwned(int step) const;

    std::unique_ptr<FPurchaseCustom> PurchaseElement = std::make_unique<FPurchaseCustom>();
};
