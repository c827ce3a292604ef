/*
 * Looks up the current activity, its window and that window's decor view through the installed
 * host, then asks the host to apply the hiding flags.
 */
#include "game/frame/DisableSystemUI.h"

static_assert(DisableSystemUI::HiddenNavigationFlags == 5894);

void DisableSystemUI::SetHost(std::shared_ptr<ISystemUIHost> host) { _host = std::move(host); }

void DisableSystemUI::DisableNavUI() {
    if (!_host) return;
    activityInstance = _host->CurrentActivity();
    windowInstance = _host->WindowOf(activityInstance);
    viewInstance = _host->DecorViewOf(windowInstance);
    _host->RunSetSystemUiVisibility(activityInstance, viewInstance, HiddenNavigationFlags);
}
