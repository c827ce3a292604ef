#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/account/FCharacterStatRules.h"
#include "game/ui/UIB_Popup.h"
#include "game/ui/UIInteractable.h"

class FCharacterData;

// Browses the account's characters, selects the one to play and raises its five stats with gold;
// a crystal fee refunds every gold spent on a character's stats. The browsed model is filmed by a
// camera of the template into a texture that Img_Player shows.
class UILP_CharacterSelect : public UIB_Popup {
public:
    // The five stats, in the order of the popup's rows.
    enum class eSTAT : std::int32_t { HP = 0, AttackPower = 1, AttackSpeed = 2, MoveSpeed = 3, CoolTime = 4 };
    static constexpr int StatCount = FCharacterStatRules::StatCount;
    static constexpr int CappedStatLevel = FCharacterStatRules::CappedStatLevel;

    qv::Ref<qv::GameObject> Tr_PlayerPosition;
    float ResetStat_GoldRate = 0.5f;
    std::int32_t ResetStat_GoldPerCristal = 500;
    qv::Ref<qv::GameObject> Btn_ResetStat;
    // Tints of the model picture: the selected character, an owned one, one not owned.
    qv::Vec4 Mat_Selected{1, 1, 1, 1};
    qv::Vec4 Mat_Unselecte{0.75f, 0.75f, 0.8f, 1};
    qv::Vec4 Mat_Lock{0.12f, 0.12f, 0.16f, 1};
    qv::Ref<qv::Text> T_SelectBtn;
    qv::Ref<qv::Image> Img_Player;
    qv::Ref<qv::Text> T_CharName;
    qv::Ref<qv::Image> Img_SkillIcon;
    // The portraits of the heroes the arrows lead to, tinted like the model picture when not owned.
    qv::Ref<qv::Image> Img_PrevPortrait;
    qv::Ref<qv::Image> Img_NextPortrait;
    qv::Ref<qv::Text> T_SkillName;
    qv::Ref<qv::Text> T_SkillDesc;
    qv::Ref<UIInteractable> Btn_CharacterSelect;

    qv::Ref<qv::Text> T_StatHP;
    qv::Ref<qv::Slider> Sld_StatHP;
    qv::Ref<qv::GameObject> Btn_LvUpStatHP;
    float DispRateHP = 1;
    qv::Ref<qv::Toggle> TG_Info_HP;

    qv::Ref<qv::Text> T_StatAttackPower;
    qv::Ref<qv::Slider> Sld_StatAttackPower;
    qv::Ref<qv::GameObject> Btn_LvUpStatAttackPower;
    float DispRateAttackPower = 1;
    qv::Ref<qv::Toggle> TG_Info_AttackPower;

    qv::Ref<qv::Text> T_StatAttackSpeed;
    qv::Ref<qv::Slider> Sld_StatAttackSpeed;
    qv::Ref<qv::GameObject> Btn_LvUpStatAttackSpeed;
    float DispRateAttackSpeed = 1;
    qv::Ref<qv::Toggle> TG_Info_AttackSpeed;

    qv::Ref<qv::Text> T_StatMoveSpeed;
    qv::Ref<qv::Slider> Sld_StatMoveSpeed;
    qv::Ref<qv::GameObject> Btn_LvUpStatMoveSpeed;
    float DispRateMoveSpeed = 1;
    qv::Ref<qv::Toggle> TG_Info_MoveSpeed;

    qv::Ref<qv::Text> T_StatCoolTime;
    qv::Ref<qv::Slider> Sld_StatCoolTime;
    qv::Ref<qv::GameObject> Btn_LvUpStatCoolTime;
    float DispRateCoolTime = 1;
    qv::Ref<qv::Toggle> TG_Info_CoolTime;

    void OnLevelUp_HP() { _RequestLevelUp(eSTAT::HP); }
    void OnLevelUp_AttackPower() { _RequestLevelUp(eSTAT::AttackPower); }
    void OnLevelUp_AttackSpeed() { _RequestLevelUp(eSTAT::AttackSpeed); }
    void OnLevelUp_MoveSpeed() { _RequestLevelUp(eSTAT::MoveSpeed); }
    void OnLevelUp_CoolTime() { _RequestLevelUp(eSTAT::CoolTime); }
    void OnNextCharacter();
    void OnPrevCharacter();
    void OnCharacterSelect();
    void OnResetStat();

    // Confirmed level-ups (the tutorial calls the HP one directly).
    void _OnLevelUp_HP() { _LevelUp(eSTAT::HP); }
    void _OnLevelUp_AttackPower() { _LevelUp(eSTAT::AttackPower); }
    void _OnLevelUp_AttackSpeed() { _LevelUp(eSTAT::AttackSpeed); }
    void _OnLevelUp_MoveSpeed() { _LevelUp(eSTAT::MoveSpeed); }
    void _OnLevelUp_CoolTime() { _LevelUp(eSTAT::CoolTime); }
    void _GotoCashShop();
    void _OnOkResetStat();

    int GetDispCharacterTableID() const { return DispCharacterTableID; }
    qv::GameObject* GetPlayer3D() const { return Player3D.get(); }
    std::int64_t GetResetStat_ReturnGold() const { return ResetStat_ReturnGold; }
    std::int64_t GetResetStat_NeedCristal() const { return ResetStat_NeedCristal; }
    // The crystal fee of refunding `returnGold`: the rate's share rounded half to even, then divided
    // by the gold per crystal rounding up.
    std::int64_t CalcResetCristal(std::int64_t returnGold) const;

protected:
    void Awake() override;

private:
    void _SetCharacterData(int tableID);
    void _SetPortrait(const qv::Ref<qv::Image>& image, int tableID) const;
    void _PostStatLevelUp();
    void _RequestLevelUp(eSTAT stat);
    void _LevelUp(eSTAT stat);
    void _LoadPlayer3D(const std::string& prefab);
    void _OpenPurchaseMove();
    bool _IsCapped(eSTAT stat, int level) const;

    qv::Ref<qv::GameObject> Player3D;
    bool UnlimitStatLevel = false;
    std::int32_t DispCharacterTableID = 0;
    std::int64_t ResetStat_ReturnGold = 0;
    std::int64_t ResetStat_NeedCristal = 0;
};
