/*
 * Announces item buffs one at a time and gives them to the player. OnApplyItem shows a buff at
 * once or queues it, and Update starts the next one when no root is active any more. For the two
 * random styles the buff waits in CurApplyBuffInfo until an animation event calls _DG_ApplyBuff.
 * The single style is given on arrival, and its announcement is for show.
 */
#include "game/screens/UIG_BuffDisplay.h"

#include "engine/assets/TypeRegistry.h"
#include "game/actors/UCharacter.h"
#include "game/actors/UStatBase.h"
#include "game/frame/UResourcesMng.h"
#include "game/frame/assert_cs.h"
#include "game/stage/UScene_Ingame.h"
#include "game/actors/UPlayer.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UI_AniEvent.h"

QV_COMPONENT(UIG_BuffDisplay) {
    t.Field("RootRandom", &UIG_BuffDisplay::RootRandom)
        .Field("Img_RandomIcon", &UIG_BuffDisplay::Img_RandomIcon)
        .Field("Img_RancomBG", &UIG_BuffDisplay::Img_RancomBG)
        .Field("T_RancomDesc", &UIG_BuffDisplay::T_RancomDesc)
        .Field("RootRandomNoDebuff", &UIG_BuffDisplay::RootRandomNoDebuff)
        .Field("Img_RandomNoDebuffIcon", &UIG_BuffDisplay::Img_RandomNoDebuffIcon)
        .Field("T_RancomNoDebuffDesc", &UIG_BuffDisplay::T_RancomNoDebuffDesc)
        .Field("RootSingle", &UIG_BuffDisplay::RootSingle)
        .Field("T_SingleDesc", &UIG_BuffDisplay::T_SingleDesc);
}

namespace {
void Hide(const qv::Ref<qv::GameObject>& root) {
    if (root) root->SetActive(false);
}
bool Shown(const qv::Ref<qv::GameObject>& root) { return root && root->activeSelf(); }

// A missing table or an unknown text hash gives an empty description, not an error.
std::string BuffText(const FTable_Buff::INFO& row) {
    const UTableManager* tables = UTableManager::Inst();
    const std::string* text = tables ? tables->_String.GetByHash(row.DescHash) : nullptr;
    return text ? *text : std::string();
}
}  // namespace

// Starts with the three roots hidden, since an active one counts as a running announcement and
// would hold up the queue. Only the random roots get the animation callback, because the single
// style has no buff left to give.
void UIG_BuffDisplay::Awake() {
    Hide(RootRandom);
    Hide(RootRandomNoDebuff);
    Hide(RootSingle);
    const qv::Ref<UIG_BuffDisplay> self(this);
    for (const qv::Ref<qv::GameObject>& root : {RootRandom, RootRandomNoDebuff})
        if (UI_AniEvent* relay = root ? root->GetComponent<UI_AniEvent>() : nullptr)
            relay->EventDelegate = [self] {
                if (self) self->_DG_ApplyBuff();
            };
}

// Looks the player up on first need and again whenever the reference is empty, so it may be called
// before the stage has a player. The result can be null.
UCharacter* UIG_BuffDisplay::_GetPlayer() {
    if (!Player)
        if (const UScene_Ingame* stage = UScene_Ingame::Inst()) Player = qv::Ref<UCharacter>(stage->Player.get());
    return Player.get();
}

bool UIG_BuffDisplay::_IsShowing() const { return Shown(RootRandom) || Shown(RootRandomNoDebuff) || Shown(RootSingle); }

// Entry point for a buff from an item. An ID without a table row is dropped, and a NoDisplay buff
// is given directly, past the queue.
void UIG_BuffDisplay::OnApplyItem(int buffID, UCharacter* from, eITEM_BUFF_DISPLAY display) {
    const UTableManager* tables = UTableManager::Inst();
    const FTable_Buff::INFO* row = tables ? tables->Buff.Get(buffID) : nullptr;
    if (!row) return;
    UCharacter* player = _GetPlayer();
    if (row->BuffKind == eBUFF_KIND::NoDisplay) {
        if (player) player->AddBuff(buffID, from);
        return;
    }
    FBuffDisplayInfo info;
    info.DisplayType = display;
    info.BuffID = buffID;
    // Power and position are copied now because the buff may be given much later, when the giver
    // has changed or gone. Without a giver they are 0 and the origin.
    info.AttackPower = from && from->GetStat() ? from->GetStat()->GetFinalAttackPower() : 0.0f;
    info.CasterPosition = from ? from->GetLocation(eLOCATION::Top) : qv::Vec3{0, 0, 0};
    // Given before the queue is looked at, so the effect does not wait even when its announcement
    // does.
    if (display == eITEM_BUFF_DISPLAY::SingleDisplay && player) player->AddBuff(buffID, from);
    // The queue is checked as well as the screen, to keep the order. If A has just vanished and B
    // still waits for Update, a newly arrived C goes behind B instead of overtaking it.
    if (_IsShowing() || !BuffDisplayQueue.empty()) BuffDisplayQueue.push_back(info);
    else _BeginDisp(info);
}

// Fills in the texts and icons of one style and then activates its root. Nothing may be showing
// when it is called. If the row is missing it shows nothing, and Update moves on to the next entry
// in a later frame.
void UIG_BuffDisplay::_BeginDisp(const FBuffDisplayInfo& info) {
    assert_cs::set(!_IsShowing());
    const UTableManager* tables = UTableManager::Inst();
    const FTable_Buff::INFO* row = tables ? tables->Buff.Get(info.BuffID) : nullptr;
    if (!row) return;
    // Set before a root is activated, so the buff is in place when the animation event asks for
    // it.
    CurApplyBuffInfo = info;
    const UResourcesMng* res = UResourcesMng::Inst();
    const std::string icon = "InGame/Buff/" + row->BuffIcon;
    switch (info.DisplayType) {
        case eITEM_BUFF_DISPLAY::RandomDisplay:
            if (T_RancomDesc) T_RancomDesc->text = BuffText(*row);
            if (Img_RandomIcon) Img_RandomIcon->sprite = icon;
            if (Img_RancomBG && res)
                Img_RancomBG->sprite =
                    row->BuffKind == eBUFF_KIND::Debuff ? res->Icon_BuffNegativeBG : res->Icon_BuffPositiveBG;
            if (RootRandom) RootRandom->SetActive(true);
            break;
        case eITEM_BUFF_DISPLAY::RandomDisplayNoDebuff:
            if (T_RancomNoDebuffDesc) T_RancomNoDebuffDesc->text = BuffText(*row);
            if (Img_RandomNoDebuffIcon) Img_RandomNoDebuffIcon->sprite = icon;
            if (RootRandomNoDebuff) RootRandomNoDebuff->SetActive(true);
            break;
        default:
            assert_cs::set(info.DisplayType == eITEM_BUFF_DISPLAY::SingleDisplay,
                           "UIG_BuffDisplay : display " + std::to_string(static_cast<int>(info.DisplayType)));
            CurApplyBuffInfo.reset();  // the single style gave its buff already
            if (T_SingleDesc) T_SingleDesc->text = BuffText(*row);
            if (RootSingle) RootSingle->SetActive(true);
            break;
    }
}

// Called by the animation at the moment of reveal. It uses the power and position stored on
// arrival, not the giver. The entry is cleared afterwards, so a repeated event gives nothing more;
// it is also cleared when there is no player, and the buff is then lost.
void UIG_BuffDisplay::_DG_ApplyBuff() {
    if (!CurApplyBuffInfo) return;
    if (UCharacter* player = _GetPlayer())
        player->AddBuff(CurApplyBuffInfo->BuffID, CurApplyBuffInfo->AttackPower, CurApplyBuffInfo->CasterPosition);
    CurApplyBuffInfo.reset();
}

void UIG_BuffDisplay::Update() {
    // Polls for the end of an announcement: once its root is inactive, the next entry starts, at
    // most one per frame.
    if (!_IsShowing() && !BuffDisplayQueue.empty()) {
        // A copy, not a reference, because pop_front destroys the element before _BeginDisp reads
        // it.
        const FBuffDisplayInfo next = BuffDisplayQueue.front();
        BuffDisplayQueue.pop_front();
        _BeginDisp(next);
    }
}
