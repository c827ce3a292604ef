/*
 * Loads all tables when the manager becomes the registered instance and keeps them current in a
 * development run. _ResetInstance sets the language, picks the source and loads; Update then
 * drives the watcher.
 */
#include "game/tables/UTableManager.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

QV_COMPONENT(UTableManager) {}

void UTableManager::_ResetInstance() {
    TablePath = "Datatable/";
    const qv::Engine* engine = qv::Engine::TryGet();
    // Without an engine the language keeps its default, English, and no watching starts below.
    if (engine) _String.SetSystemLanguage(engine->options().language);
    const FTableSource source =
        _TableFolder.empty() ? FTableSource::FromResources(TablePath) : FTableSource::FromFolder(_TableFolder);
    if (!Load(source).empty())
        qv::Log::Error("The balance tables are incomplete; the game cannot start:\n" + FailureText());
    if (engine && engine->options().dev) _HotReload.Init(*this, qv::Resources::Root() / TablePath);
}

void UTableManager::Update() {
    // Unscaled time keeps the polls coming while game time is slowed or stopped.
    if (_HotReload.IsWatching()) _HotReload.Update(qv::Time::unscaledDeltaTime());
}

bool UTableManager::ReloadTable() {
    if (!_HotReload.IsWatching()) return false;  // a shipped run reads its tables once
    return _HotReload.ReloadTable();
}
