/*
 * Rolls three abilities, shows them and gives the player the chosen one. OnCreateAbility has to be
 * called on a new popup: it records the cause, sets title and sound, and ends in OnRefreshPopup,
 * which rolls and draws the offers. AbilityIDs links the drawing to the choice, so a button index
 * always means the ability last rolled into that slot. LockRefresh guards those IDs against a new
 * roll, and the one-more button lifts it for a single reroll.
 */
#include "game/screens/UIGP_AbilitySelect.h"

#include "game/screens/FLobbyText.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "game/abilities/UAbilityMng.h"
#include "game/account/UAccountData.h"
#include "game/actors/UPlayer.h"
#include "game/frame/USoundManager.h"
#include "game/screens/FLobbyText.h"
#include "game/screens/UIG_Main.h"
#include "game/services/UPlatform.h"
#include "game/stage/UScene_Ingame.h"
#include "game/tables/FText.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UIGP_AbilitySelect) {
    t.Inherit<UIB_Popup>()
        .Field("Btn_OneMoreAbilitySelect", &UIGP_AbilitySelect::Btn_OneMoreAbilitySelect)
        .Field("T_Title", &UIGP_AbilitySelect::T_Title)
        .Field("T_StartBuff", &UIGP_AbilitySelect::T_StartBuff)
        .Field("T_AbilityName", &UIGP_AbilitySelect::T_AbilityName)
        .Field("T_AbilityDesc", &UIGP_AbilitySelect::T_AbilityDesc)
        .Field("Img_AbilityIcon", &UIGP_AbilitySelect::Img_AbilityIcon)
        .Method("OnSelectAbility", &UIGP_AbilitySelect::OnSelectAbility)
        .Method("OnOneMore", &UIGP_AbilitySelect::OnOneMore)
        .Method("OnPausePopup", &UIGP_AbilitySelect::OnPausePopup);
}

namespace {
// Takes a pointer to the member rather than the clip itself, so the clip is read only after the
// manager is known to exist.
void PlaySound2D(const qv::AudioClipPtr USoundManager::*clip) {
    if (USoundManager* sound = USoundManager::Inst()) sound->PlaySound(sound->*clip, eSOUND_TYPE::Sound2D, nullptr);
}
}  // namespace

UPlayer* UIGP_AbilitySelect::_Player() {
    const UScene_Ingame* stage = UScene_Ingame::Inst();
    return stage ? stage->Player.get() : nullptr;
}

// Null when there is no stage or player, or when the player's manager is of another type; callers
// have to test the result.
UAbilityMng* UIGP_AbilitySelect::_AbilityMng() {
    UPlayer* player = _Player();
    return player ? dynamic_cast<UAbilityMng*>(player->AbilityMng.get()) : nullptr;
}

// The cause and the one-more flag are set before the refresh at the end, because the refresh shows
// or hides the button by that flag.
void UIGP_AbilitySelect::OnCreateAbility(eCREATE_CAUSE cause) {
    CreateCause = cause;
    const UPlayer* player = _Player();
    OneMoreAbilitySelect = player && player->EnableOneMoreAbilitySelect;
    if (cause == eCREATE_CAUSE::Start) {
        if (T_Title) T_Title->text = FText::Get("T_AbilityStart01");
        PlaySound2D(&USoundManager::Sound_AbilitySelect_Start);
        const UAccountData* account = UAccountData::Inst();
        const UTableManager* tables = UTableManager::Inst();
        // The bonus line needs an account, the tables and a buff ID other than 0. If one is
        // missing, or the table has no such row, the line is hidden.
        const FTable_Buff::INFO* bonus = account && tables && account->AdvertisementBuffID != 0
                                             ? tables->Buff.Get(account->AdvertisementBuffID)
                                             : nullptr;
        if (T_StartBuff) {
            T_StartBuff->gameObject().SetActive(bonus != nullptr);
            if (bonus)
                T_StartBuff->text =
                    FText::Format(FText::Get("T_AbilityStart01_AddEffect"), {FLobbyText::ByHash(bonus->DescHash)});
        }
    } else {
        if (T_Title)
            T_Title->text = FText::Get(cause == eCREATE_CAUSE::Monster ? "T_AbilityReward01" : "T_AbilityReward02");
        PlaySound2D(&USoundManager::Sound_AbilitySelect_Etc);
        if (T_StartBuff) T_StartBuff->gameObject().SetActive(false);
    }
    OnRefreshPopup();
}

// Each unlocked call rolls a new set of offers, so it is more than a redraw. While locked it
// returns before touching the IDs or the texts.
void UIGP_AbilitySelect::OnRefreshPopup() {
    if (LockRefresh) return;
    if (UAbilityMng* abilities = _AbilityMng())
        abilities->GetMultyAbilityShuffle(AbilityIDs[0], AbilityIDs[1], AbilityIDs[2]);
    const UTableManager* tables = UTableManager::Inst();
    for (int i = 0; i < OfferCount; ++i) {
        // An ID of 0 is an empty slot; it and an ID without a table row get blank texts and no
        // icon name.
        const FTable_Ability::INFO* row = tables && AbilityIDs[static_cast<std::size_t>(i)] != 0
                                              ? tables->Ability.Get(AbilityIDs[static_cast<std::size_t>(i)])
                                              : nullptr;
        const auto slot = static_cast<std::size_t>(i);
        // The widget lists are vectors whose length is not tied to OfferCount, so each is checked
        // before use and a shorter list just shows less.
        if (slot < T_AbilityName.size() && T_AbilityName[slot])
            T_AbilityName[slot]->text = row ? FLobbyText::ByHash(row->NameHash) : std::string();
        if (slot < T_AbilityDesc.size() && T_AbilityDesc[slot])
            T_AbilityDesc[slot]->text = row ? FLobbyText::ByHash(row->DescriptionHash) : std::string();
        if (slot < Img_AbilityIcon.size() && Img_AbilityIcon[slot])
            Img_AbilityIcon[slot]->sprite = row ? "InGame/Ability/Icon/" + row->AbilityIcon : std::string();
    }
    _ShowOneMore();
}

void UIGP_AbilitySelect::_ShowOneMore() {
    if (Btn_OneMoreAbilitySelect) Btn_OneMoreAbilitySelect->gameObject().SetActive(OneMoreAbilitySelect);
}

// Two or more touches at once, or an index outside 0 to 2, are ignored and the popup stays open.
// Choosing an empty slot closes it without giving anything.
void UIGP_AbilitySelect::OnSelectAbility(int index) {
    if (qv::Engine::Get().input().touchCount() >= 2) return;
    if (index < 0 || index >= OfferCount) return;
    UAbilityMng* abilities = _AbilityMng();
    if (abilities && AbilityIDs[static_cast<std::size_t>(index)] != 0) {
        abilities->AddAbility(UAbilityMng::eADD_CAUSE::ShuffleSelectAbility,
                              AbilityIDs[static_cast<std::size_t>(index)]);
        // Choices made during the run also put the selection buff on the player; the choice at the
        // start does not.
        if (CreateCause != eCREATE_CAUSE::Start)
            if (UPlayer* player = _Player()) player->AddBuff(abilities->AbilitySelectBuffID, player);
        // The abilities are counted after AddAbility, so the check sees the list as this choice
        // left it.
        if (UPlatform* platform = UPlatform::Inst())
            platform->OnGPGS_AchievementCheck_SuperHero(static_cast<int>(abilities->GetTotalAbilityList().size()));
    }
    OnClose();
}

// The lock may still be set from an earlier pause and would make the refresh return at once, so it
// is lifted first. Clearing the flag before the refresh hides the button and makes this the only
// reroll of the popup.
void UIGP_AbilitySelect::OnOneMore() {
    if (!OneMoreAbilitySelect) return;
    LockRefresh = false;
    OneMoreAbilitySelect = false;
    OnRefreshPopup();
}

// The lock is set before the pause popup opens, so a refresh that comes while it is open or after
// it closes keeps the same three offers. Otherwise pausing could be used to reroll.
void UIGP_AbilitySelect::OnPausePopup() {
    LockRefresh = true;
    UIG_Main* hud = UIG_Main::Inst();
    UI_Manager* ui = UI_Manager::Inst();
    if (hud && ui) ui->OpenPopup(hud->PausePrefabPath);
}
