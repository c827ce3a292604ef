#pragma once
#include <deque>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tables/MonsterEnums.h"

class UCharacter;

// One item buff waiting for (or in) its announcement.
struct FBuffDisplayInfo {
    eITEM_BUFF_DISPLAY DisplayType = eITEM_BUFF_DISPLAY::SingleDisplay;
    std::int32_t BuffID = 0;
    float AttackPower = 0;             // the giver's final attack power
    qv::Vec3 CasterPosition{0, 0, 0};  // the giver's top point
};

// Announces the buffs that items hand out, one after another. The random styles give the buff
// only when their animation reveals it; the single style gives it at once.
class UIG_BuffDisplay : public qv::Component {
public:
    qv::Ref<qv::GameObject> RootRandom;
    qv::Ref<qv::Image> Img_RandomIcon;
    qv::Ref<qv::Image> Img_RancomBG;
    qv::Ref<qv::Text> T_RancomDesc;
    qv::Ref<qv::GameObject> RootRandomNoDebuff;
    qv::Ref<qv::Image> Img_RandomNoDebuffIcon;
    qv::Ref<qv::Text> T_RancomNoDebuffDesc;
    qv::Ref<qv::GameObject> RootSingle;
    qv::Ref<qv::Text> T_SingleDesc;
    std::deque<FBuffDisplayInfo> BuffDisplayQueue;
    std::optional<FBuffDisplayInfo> CurApplyBuffInfo;
    qv::Ref<UCharacter> Player;

    void Awake() override;
    void Update() override;

    void OnApplyItem(int buffID, UCharacter* from, eITEM_BUFF_DISPLAY display);
    void _DG_ApplyBuff();

private:
    void _BeginDisp(const FBuffDisplayInfo& info);
    bool _IsShowing() const;
    UCharacter* _GetPlayer();
};
