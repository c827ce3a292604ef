/*
 * Fetches a URL with httplib without blocking the caller. Get parses the URL and starts two
 * detached threads on one shared request: Run transfers and finishes the reply, while Watch steps
 * in when the deadline comes first. They meet through `ended_`, guarded by `watchMutex_`. A URL
 * that cannot be requested is reported through FailedHttpRequest instead of an exception.
 */
#include "engine/net/DesktopHttpClient.h"

#include <httplib.h>

#include <condition_variable>
#include <exception>
#include <thread>

#include "engine/net/HttpUrl.h"

namespace qv {

namespace {

class DesktopHttpRequest : public HttpRequest {
public:
    DesktopHttpRequest(const HttpUrl& url, const HttpGetOptions& options)
        : HttpRequest(options.deadline), client_(url.origin), path_(url.path), maxBodyBytes_(options.maxBodyBytes) {
        // Each of these bounds one step; the watchdog bounds their sum.
        client_.set_connection_timeout(options.deadline);
        client_.set_read_timeout(options.deadline);
        client_.set_write_timeout(options.deadline);
        // A redirect is therefore reported as its own status, an error like any other than 200.
        client_.set_follow_location(false);
    }

    void Run() {
        HttpReply reply;
        bool tooLong = false;
        auto response = client_.Get(path_, [&](const char* data, std::size_t length) {
            // Returning false aborts the transfer, so a slow but steady stream also ends at the
            // deadline.
            if (PastDeadline()) return false;
            // Checked before appending, so the body never exceeds the limit: with 900 of 1000
            // bytes held, a chunk of 200 is refused.
            if (reply.body.size() + length > maxBodyBytes_) {
                tooLong = true;
                return false;
            }
            reply.body.append(data, length);
            return true;
        });
        // Tested first, because the abort also makes `response` fail, with a less helpful message.
        if (tooLong) {
            reply.error = "the reply is longer than " + std::to_string(maxBodyBytes_) + " bytes";
            reply.body.clear();
        } else if (!response) {
            reply.error = httplib::to_string(response.error());
        } else {
            reply.status = response->status;
            reply.ok = reply.status == 200;
            if (!reply.ok) reply.error = "HTTP status " + std::to_string(reply.status);
        }
        Finish(std::move(reply));
        // Set under the lock so that Watch cannot miss the wake-up between its test and its sleep,
        // and after Finish so that it finds the reply in place.
        std::lock_guard lock(watchMutex_);
        ended_ = true;
        watch_.notify_all();
    }

    // Sleeps until the transfer ends or the deadline passes, and then ends it.
    void Watch() {
        std::unique_lock lock(watchMutex_);
        watch_.wait_until(lock, Deadline(), [this] { return ended_; });
        // Released first, since Run needs this mutex to end.
        lock.unlock();
        IsDone();
    }

protected:
    // Closes the socket from another thread, which breaks a blocked read or write in Run.
    void Cancel() override { client_.stop(); }

private:
    httplib::Client client_;
    const std::string path_;
    const std::size_t maxBodyBytes_;
    std::mutex watchMutex_;
    std::condition_variable watch_;
    bool ended_ = false;
};

}  // namespace

std::shared_ptr<HttpRequest> DesktopHttpClient::Get(const std::string& url, const HttpGetOptions& options) {
    std::string why;
    const std::optional<HttpUrl> parsed = ParseHttpUrl(url, why);
    if (!parsed) return FailedHttpRequest(options, why);
    std::shared_ptr<DesktopHttpRequest> request;
    try {
        request = std::make_shared<DesktopHttpRequest>(*parsed, options);
    } catch (const std::exception& e) {
        return FailedHttpRequest(options, "cannot request " + url + ": " + e.what());
    }
    // Both threads own the request, so the caller may forget it and nobody joins them: quitting never
    // waits for a server.
    std::thread([request] { request->Run(); }).detach();
    std::thread([request] { request->Watch(); }).detach();
    return request;
}

}  // namespace qv
