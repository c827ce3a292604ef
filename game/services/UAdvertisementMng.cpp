#include "game/services/UAdvertisementMng.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/frame/UProjectMng.h"
#include "game/frame/assert_cs.h"
#include "game/ui/FUiLinks.h"

QV_COMPONENT(UAdvertisementMng) {}

void UAdvertisementMng::Start() {
    // A copy in a scene loaded again goes with its object in this frame.
    if (gameObject().IsDestroying()) return;
    UProjectMng* project = UProjectMng::Inst();
    assert_cs::set(project, "UAdvertisementMng : no application manager");
    if (!project) return;
    assert_cs::set(!project->AdMng, "UAdvertisementMng : AdMng already set");
    project->AdMng = this;
}

void UAdvertisementMng::ShowAd(ComDelegate success, ComDelegate /*failed*/) {
    if (success) success();
}

namespace {
// The UI framework's way to the advertisement manager the application manager holds.
class FRewardedAds : public IRewardedAds {
public:
    bool ShowAd(ComDelegate success, ComDelegate failed) override {
        UProjectMng* project = UProjectMng::Inst();
        UAdvertisementMng* ads = project ? project->AdMng.get() : nullptr;
        if (!ads) return false;
        ads->ShowAd(std::move(success), std::move(failed));
        return true;
    }
};

[[maybe_unused]] const bool kInstalled = FGameContext::AddInstaller([](FGameContext& context) {
    static FRewardedAds ads;
    context.Part<FUiLinks>().Ads = &ads;
});
}  // namespace
