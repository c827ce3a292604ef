#pragma once
#include <functional>
#include <memory>
#include <string>

// The ticket a successful review request yields; the launch needs it.
struct FPlayReviewInfo {
    std::string token;
};

// One asynchronous step of the review service, polled once a frame.
struct FReviewOperation {
    bool isDone = false;
    bool hasError = false;
    std::string error;
    FPlayReviewInfo result;  // of a request
};

// The store's in-app review client; a new one is made for every request.
class IReviewManager {
public:
    virtual ~IReviewManager() = default;
    virtual std::shared_ptr<FReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<FReviewOperation> LaunchReviewFlow(const FPlayReviewInfo& info) = 0;

    using Factory = std::function<std::unique_ptr<IReviewManager>()>;
    // A store build installs its client; without one a stand-in completes every step at once.
    static void SetFactory(Factory factory);
    static std::unique_ptr<IReviewManager> Create();

private:
    static inline Factory _factory;
};
