#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/frame/ComDelegate.h"

class FBuffElement;
class UIGE_Buff;
class UCharacter;

// The top-left panel: hit points, experience, level and the icons of the player's running buffs.
class UIG_LeftTop : public qv::Component {
public:
    qv::Ref<qv::Text> T_HP;
    qv::Ref<qv::Slider> Slider_HP;
    qv::Ref<qv::Text> T_Exp;
    qv::Ref<qv::Text> T_Level;
    qv::Ref<qv::Slider> Slider_Exp;
    qv::Ref<qv::GameObject> TrRootBuff;
    std::string BuffElementPrefab;  // template of one buff icon
    std::map<const FBuffElement*, qv::Ref<UIGE_Buff>> BuffElementDic;
    float BuffIconSpacing = 6;  // reference pixels between icons in the row

    void Start() override;
    void OnDestroy() override;

    void _DG_HPChanged();
    void _DG_ExpChanged();
    void _DG_LevelChanged(int level);
    void _DG_AddBuff(FBuffElement* buff);
    void _DG_RemoveBuff(FBuffElement* buff);

private:
    UCharacter* _Player() const;
    void _Unsubscribe();
    void _LayoutBuffIcons();

    qv::Ref<UCharacter> _player;
    ComDelegate::Handle _hp = 0, _maxHp = 0, _exp = 0;
    ComIntDelegate::Handle _level = 0;
    ComBuffDelegate::Handle _addBuff = 0, _removeBuff = 0;
};
