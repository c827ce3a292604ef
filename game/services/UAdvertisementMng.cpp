#include "game/services/UAdvertisementMng.h"

#include "engine/assets/TypeRegistry.h"
#include "game/frame/UProjectMng.h"
#include "game/frame/assert_cs.h"

QV_COMPONENT(UAdvertisementMng) {}

void UAdvertisementMng::Start() {
    UProjectMng* project = UProjectMng::Inst();
    if (!project) return;
    assert_cs::set(!project->AdMng, "UAdvertisementMng : already registered");
    project->AdMng = qv::Ref<UAdvertisementMng>(this);
}

void UAdvertisementMng::ShowAd(ComDelegate success, ComDelegate /*failed*/) {
    if (success) success();
}
