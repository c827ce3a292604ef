/*
 * Settles each request at most once, by whichever comes first of a reply, an error or the passing
 * of the deadline, and builds requests that have already failed.
 */
#include "engine/net/HttpClient.h"

namespace qv {

bool HttpRequest::IsDone() {
    if (done_.load(std::memory_order_acquire)) return true;
    if (!PastDeadline()) return false;
    // Finish answers false when a worker's reply got in after the check above; that reply then
    // stands and nothing is cancelled.
    if (Finish({false, 0, {}, "no whole reply within " + std::to_string(budget_.count()) + " ms"})) Cancel();
    return true;
}

bool HttpRequest::Finish(HttpReply reply) {
    std::lock_guard lock(mutex_);
    if (done_.load(std::memory_order_relaxed)) return false;
    reply_ = std::move(reply);
    // Pairs with the acquire load in IsDone, so a caller that sees true also sees the whole
    // reply_.
    done_.store(true, std::memory_order_release);
    return true;
}

std::shared_ptr<HttpRequest> FailedHttpRequest(const HttpGetOptions& options, std::string error) {
    auto request = std::make_shared<HttpRequest>(options.deadline);
    request->Finish({false, 0, {}, std::move(error)});
    return request;
}

std::shared_ptr<HttpRequest> NullHttpClient::Get(const std::string& url, const HttpGetOptions& options) {
    return FailedHttpRequest(options, "no network in this run: " + url);
}

}  // namespace qv
