#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/ui/UIB_Popup.h"

// The local game service's own screen: a title over a list of rows, each a name and a value (the
// achievements with their state, the leaderboard's best scores).
class UICP_ServiceList : public UIB_Popup {
public:
    static constexpr std::string_view PrefabName = "UICP_ServiceList";  // in the common folder

    struct FRow {
        std::string Name;
        std::string Value;
    };

    qv::Ref<qv::Text> T_Title;
    // The rows are placed under it, top down.
    qv::Ref<qv::GameObject> Tr_Rows;
    // Template of one row, with texts "Name" and "Value".
    std::string RowPrefab;
    float RowHeight = 64;

    void SetInfo(const std::string& title, const std::vector<FRow>& rows);

    // Opens the screen on the popup stack; none (after a report) without a UI root or template.
    static UICP_ServiceList* Open();

private:
    static void _SetText(qv::GameObject& row, std::string_view child, const std::string& text);
};
