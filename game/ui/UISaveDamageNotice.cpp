/*
 * Checks for save problems every frame and joins the pending ones into one log message, damaged
 * files first and failed saves after them. Nothing is taken until the manager accepts input, so a
 * notice raised during a fade waits for its end.
 */
#include "game/ui/UISaveDamageNotice.h"

#include "engine/assets/TypeRegistry.h"
#include "game/account/FLocalSaveFile.h"
#include "game/tables/FText.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UISaveDamageNotice) { t.Field("ShowSeconds", &UISaveDamageNotice::ShowSeconds); }

void UISaveDamageNotice::Update() {
    if (!FLocalSaveFile::HasDamageNotices() && !FLocalSaveFile::HasSaveFailures()) return;
    UI_Manager* ui = UI_Manager::Inst();
    if (!ui || !ui->IsEnableInput()) return;  // wait until the screen is shown
    std::string lines;
    const auto addLine = [&lines](const std::string& line) { lines += (lines.empty() ? "" : "\n") + line; };
    for (const FLocalSaveFile::DamageNotice& n : FLocalSaveFile::TakeDamageNotices())
        addLine(FText::Format(FText::Get(n.RestoredFromBackup ? "T_SaveDamaged_Restored" : "T_SaveDamaged_New"),
                              {n.File, n.KeptAs}));
    for (const FLocalSaveFile::SaveFailure& f : FLocalSaveFile::TakeSaveFailures())
        addLine(FText::Format(FText::Get("T_SaveFailed"), {f.File, f.Problem}));
    // Shown in a single call, because each Log replaces the text of the one before.
    ui->Log(lines, ShowSeconds);
}
