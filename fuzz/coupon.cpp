// The coupon screen's code field on any typed bytes: the field's length limit (counted in code points,
// so malformed UTF-8 matters), backspaces, then the check against the shipped coupon table.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Utf8.h"
#include "engine/ui/InputField.h"
#include "fuzz/FuzzSupport.h"
#include "game/screens/UIBP_Opt_Coupon.h"
#include "game/tables/FTableSource.h"

namespace {

struct Screen {
    qv::Engine engine;
    qv::InputField* field = nullptr;
    FTable_Coupon table;

    Screen() {
        qv::GameObject* object = qv::GameObject::Create("IF_Coupon");
        field = object->AddComponent<qv::InputField>();
        field->characterLimit = static_cast<int>(UIBP_Opt_Coupon::MaxCouponLength);  // as the popup's template
        qv::fuzz::Require(table.Init_CSV(FTableSource::FromFolder(QV_ASSETS_DIR "/Datatable"), "COUPON"));
        qv::fuzz::Require(!table.Data.empty());
    }
};

void RequireOnlyTableCodes(const FTable_Coupon& table, const std::string& code) {
    const bool inTable = code.size() <= UIBP_Opt_Coupon::MaxCouponLength && table.Find(code) != nullptr;
    const auto fresh = UIBP_Opt_Coupon::CheckCode(table, {}, code);
    qv::fuzz::Require((fresh.Result == UIBP_Opt_Coupon::eCOUPON_CHECK::Accepted) == inTable);
    qv::fuzz::Require(fresh.Result != UIBP_Opt_Coupon::eCOUPON_CHECK::AlreadyUsed);
    if (inTable) qv::fuzz::Require(fresh.Coupon && fresh.Coupon->Coupon == code);
    // Used once, the same code never pays again; another account's use does not count.
    const auto again = UIBP_Opt_Coupon::CheckCode(table, {"OTHER", code}, code);
    qv::fuzz::Require(again.Coupon == nullptr);
    qv::fuzz::Require((again.Result == UIBP_Opt_Coupon::eCOUPON_CHECK::AlreadyUsed) == inTable);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::fuzz::QuietProcess();
    static Screen* screen = new Screen();  // one engine for the whole run
    const std::string typed(qv::fuzz::Text(data, size));

    screen->field->SetText("");
    screen->field->SetText(typed);
    std::string code = screen->field->text;
    qv::fuzz::Require(code.size() <= typed.size() && typed.compare(0, code.size(), code) == 0);
    RequireOnlyTableCodes(screen->table, code);
    // Backspace to empty: every step removes something until nothing is left.
    for (std::size_t steps = 0; !code.empty(); ++steps) {
        qv::fuzz::Require(steps <= UIBP_Opt_Coupon::MaxCouponLength);
        const std::size_t before = code.size();
        qv::PopBackUtf8(code);
        qv::fuzz::Require(code.size() < before);
    }
    // The untrimmed input as it would arrive with no limit on the field.
    RequireOnlyTableCodes(screen->table, typed);
    return 0;
}
