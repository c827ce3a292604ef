/*
 * Checks each frame for reports of damaged save files and failed saves, and shows them together on
 * the UI manager's log line. Update holds back until the UI accepts input, then takes both lists
 * and makes one line of each entry. TextOf picks the wording from the kind of damage and whether
 * the backup was restored. Shown looks up the translated text, falls back on the English one and
 * fills in the file names.
 */
#include "game/ui/UISaveDamageNotice.h"

#include "engine/assets/TypeRegistry.h"
#include "game/account/FLocalSaveFile.h"
#include "engine/core/Log.h"
#include "game/tables/FText.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UISaveDamageNotice) { t.Field("ShowSeconds", &UISaveDamageNotice::ShowSeconds); }

namespace {

// Both pointers refer to string literals, so a value can be copied and returned freely.
struct FNoticeText {
    const char* Id;
    const char* English;  // shown when the string table lacks the id: a notice is never blank
};

FNoticeText TextOf(const FLocalSaveFile::DamageNotice& notice) {
    using eDAMAGE = FLocalSaveFile::eDAMAGE;
    // Unreadable leaves the switch for the two texts at the end. With no default case, a compiler
    // can warn when a new kind is not handled.
    switch (notice.Kind) {
        case eDAMAGE::Missing:
            // A missing file leaves nothing to keep, so {1} names the backup in these two texts;
            // in the others it names the kept copy.
            if (notice.RestoredFromBackup)
                return {"T_SaveMissing_Restored", "The save file {0} was missing: the previous save {1} was restored."};
            return {"T_SaveMissing_New",
                    "The save file {0} was missing and its previous save {1} could not be read: a new "
                    "one was started and {1} is left as it is."};
        case eDAMAGE::OtherVersion:
            return {"T_SaveOtherVersion",
                    "The save file {0} is of another version: it was kept as {1} and a new one was started."};
        case eDAMAGE::Unreadable: break;
    }
    if (notice.RestoredFromBackup)
        return {"T_SaveDamaged_Restored",
                "The save file {0} could not be read: it was kept as {1} and the previous save was restored."};
    return {"T_SaveDamaged_New", "The save file {0} could not be read: it was kept as {1} and a new one was started."};
}

std::string Shown(const FNoticeText& text, std::initializer_list<std::string> args) {
    const UTableManager* tables = UTableManager::Inst();
    const std::string* found = tables ? tables->_String.Find(text.Id) : nullptr;
    // No table, no entry and an empty entry are treated alike: each is logged and shown in
    // English.
    if (!found || found->empty())
        qv::Log::Error(std::string("The string table lacks ") + text.Id + ": the notice is shown in English");
    return FText::Format(found && !found->empty() ? *found : text.English, args);
}

}  // namespace

void UISaveDamageNotice::Update() {
    if (!FLocalSaveFile::HasDamageNotices() && !FLocalSaveFile::HasSaveFailures()) return;
    // Nothing has been taken yet, so returning early leaves the reports for a later frame.
    UI_Manager* ui = UI_Manager::Inst();
    if (!ui || !ui->IsEnableInput()) return;  // wait until the screen is shown
    std::string lines;
    const auto addLine = [&lines](const std::string& line) { lines += (lines.empty() ? "" : "\n") + line; };
    // {1} depends on the kind: a missing "a.sav" passes "a.sav.bak", the other kinds pass KeptAs.
    for (const FLocalSaveFile::DamageNotice& n : FLocalSaveFile::TakeDamageNotices())
        addLine(Shown(TextOf(n), {n.File, n.Kind == FLocalSaveFile::eDAMAGE::Missing ? n.File + ".bak" : n.KeptAs}));
    for (const FLocalSaveFile::SaveFailure& f : FLocalSaveFile::TakeSaveFailures())
        addLine(
            Shown({"T_SaveFailed", "{0} could not be saved ({1}). The previous save is kept."}, {f.File, f.Problem}));
    // All lines go out in one call, because a second Log would replace the text of the first.
    ui->Log(lines, ShowSeconds);
}
