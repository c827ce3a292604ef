#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/frame/ComDelegate.h"

// The currency bar: play energy against its free cap, gold and crystals, kept current by the account's
// change notifications.
class UIProp_GoodsGroup : public qv::Component {
public:
    bool ActivePlay = true;
    bool ActiveGold = true;
    bool ActiveCristal = true;
    qv::Ref<qv::GameObject> RootPlay;
    qv::Ref<qv::GameObject> RootGold;
    qv::Ref<qv::GameObject> RootCristal;
    qv::Ref<qv::Text> T_Play;
    qv::Ref<qv::Text> T_Gold;
    qv::Ref<qv::Text> T_Cristal;

    // The energy entry's text: "35/50", or "50/50 +40" for energy beyond the free refill's cap.
    static std::string PlayText(int play, int max);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void _Refresh();

    ComDelegate::Handle _playHandle = 0;
    ComDelegate::Handle _goldHandle = 0;
    ComDelegate::Handle _cristalHandle = 0;
};
