#include "game/ui/ULocalize.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/tables/UTableManager.h"

QV_COMPONENT(ULocalize) { t.Field("TableID", &ULocalize::TableID); }

void ULocalize::Awake() {
    qv::Text* label = GetComponent<qv::Text>();
    UTableManager* tables = UTableManager::Inst();
    if (!label || !tables) return;
    // A missing id is reported by the table; the template's own text stays.
    if (const std::string* text = tables->_String.Get(TableID)) label->text = *text;
}
