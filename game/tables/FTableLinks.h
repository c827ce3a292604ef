#pragma once
#include "game/frame/FGameContext.h"

struct FGoods;

// What the balance tables ask of the floors built on top of them.

// Who pays goods out: the account takes them and the UI shows them, both above the tables.
class IGoodsPayout {
public:
    virtual ~IGoodsPayout() = default;
    virtual void DoReward(const FGoods& goods, bool savedLocalFile, bool openMessageBox) = 0;
};

// The installed sides of the current engine; each may be none.
class FTableLinks {
public:
    static FTableLinks& Get() { return FGameContext::Get<FTableLinks>(); }

    IGoodsPayout* Goods = nullptr;
};
