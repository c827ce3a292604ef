#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/UIB_Popup.h"

class UAbilityMng;
class UPlayer;

// Three abilities to choose one from: at the start of a run, on every level-up and when an item asks.
class UIGP_AbilitySelect : public UIB_Popup {
public:
    enum class eCREATE_CAUSE : std::int32_t { Start = 0, PlayerLevelup = 1, Monster = 2 };
    static constexpr int OfferCount = 3;

    eCREATE_CAUSE CreateCause = eCREATE_CAUSE::Start;
    qv::Ref<qv::Button> Btn_OneMoreAbilitySelect;
    qv::Ref<qv::Text> T_Title;
    qv::Ref<qv::Text> T_StartBuff;
    std::vector<qv::Ref<qv::Text>> T_AbilityName;     // one per offer
    std::vector<qv::Ref<qv::Text>> T_AbilityDesc;     // one per offer: what the ability does
    std::vector<qv::Ref<qv::Image>> Img_AbilityIcon;  // one per offer
    std::array<std::int32_t, OfferCount> AbilityIDs{0, 0, 0};
    bool LockRefresh = false;
    bool OneMoreAbilitySelect = false;

    UIGP_AbilitySelect() { CloseDestroy = true; }

    void OnCreateAbility(eCREATE_CAUSE cause);
    void OnSelectAbility(int index);
    void OnOneMore();
    void OnPausePopup();
    void OnRefreshPopup() override;

private:
    static UPlayer* _Player();
    static UAbilityMng* _AbilityMng();
    void _ShowOneMore();
};
