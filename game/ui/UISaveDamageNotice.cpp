#include "game/ui/UISaveDamageNotice.h"

#include "engine/assets/TypeRegistry.h"
#include "game/account/FLocalSaveFile.h"
#include "game/tables/FText.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UISaveDamageNotice) { t.Field("ShowSeconds", &UISaveDamageNotice::ShowSeconds); }

void UISaveDamageNotice::Update() {
    if (!FLocalSaveFile::HasDamageNotices()) return;
    UI_Manager* ui = UI_Manager::Inst();
    if (!ui || !ui->IsEnableInput()) return;  // wait until the screen is shown
    std::string lines;
    for (const FLocalSaveFile::DamageNotice& n : FLocalSaveFile::TakeDamageNotices()) {
        const char* id = n.RestoredFromBackup ? "T_SaveDamaged_Restored" : "T_SaveDamaged_New";
        if (!lines.empty()) lines += "\n";
        lines += FText::Format(FText::Get(id), {n.File, n.KeptAs});
    }
    ui->Log(lines, ShowSeconds);
}
