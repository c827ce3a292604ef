#pragma once
#include <cstdint>

// The currencies of the game.
enum class eGOODS_TYPE : std::int32_t { None = 0, Gold = 10000, Cristal = 11000, Play = 12000 };

// The reward groups of the present box.
enum class eGOODS_GROUP : std::int32_t { PresentTimeBox = 1, PresentADBox = 2 };

// An amount of one currency.
struct FGoods {
    eGOODS_TYPE Type = eGOODS_TYPE::None;
    std::int32_t Amount = 0;

    // Pays the amount into the account (gold grown by the highest planet's money rate), saves when
    // asked, and tells the player what was received.
    void DoReward(bool savedLocalFile, bool openMessageBox) const;
};
