#include "game/frame/IReviewManager.h"

namespace {

// Off the phone store there is nothing to rate in: the flow completes without showing anything.
class FStandInReviewManager : public IReviewManager {
public:
    std::shared_ptr<FReviewOperation> RequestReviewFlow() override {
        auto op = std::make_shared<FReviewOperation>();
        op->isDone = true;
        op->result.token = "stand-in";
        return op;
    }
    std::shared_ptr<FReviewOperation> LaunchReviewFlow(const FPlayReviewInfo&) override {
        auto op = std::make_shared<FReviewOperation>();
        op->isDone = true;
        return op;
    }
};

}  // namespace

void IReviewManager::SetFactory(Factory factory) { _factory = std::move(factory); }

std::unique_ptr<IReviewManager> IReviewManager::Create() {
    if (_factory)
        if (auto client = _factory()) return client;
    return std::make_unique<FStandInReviewManager>();
}
