#include "game/tables/UTableManager.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/tables/FTableChecker.h"

QV_COMPONENT(UTableManager) {}

void UTableManager::_ResetInstance() {
    TablePath = "Datatable/";
    const qv::Engine* engine = qv::Engine::TryGet();
    if (engine) _String.SetSystemLanguage(engine->options().language);
    const FTableSource source =
        _TableFolder.empty() ? FTableSource::FromResources(TablePath) : FTableSource::FromFolder(_TableFolder);
    if (Load(source).empty()) _RefuseWhatTheCheckRejects(source);
    if (!IsComplete()) qv::Log::Error("The balance tables are incomplete; the game cannot start:\n" + FailureText());
    if (engine && engine->options().dev) _HotReload.Init(*this, qv::Resources::Root() / TablePath);
}

// The data check of `quorvane-tables check`: tables that load but do not fit together (an empty string
// table, a stage without monsters, a reference to nothing) would break the game later and less clearly.
void UTableManager::_RefuseWhatTheCheckRejects(const FTableSource& source) {
    FLoadFailure failure;
    for (const FTableChecker::Problem& problem : FTableChecker::CheckLoaded(*this, source, {}, qv::Resources::Root())) {
        if (problem.Severity == FTableChecker::eSEVERITY::Error) {
            failure.Reports.push_back(problem.ToString());
        } else {
            qv::Log::Warning("Table check: " + problem.ToString());
        }
    }
    if (!failure.Reports.empty()) Refuse(std::move(failure));
}

void UTableManager::Update() {
    // Unscaled time keeps the polls coming while game time is slowed or stopped.
    if (_HotReload.IsWatching()) _HotReload.Update(qv::Time::unscaledDeltaTime());
}

bool UTableManager::ReloadTable() {
    if (!_HotReload.IsWatching()) return false;  // a shipped run reads its tables once
    return _HotReload.ReloadTable();
}
