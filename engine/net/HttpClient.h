#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

namespace qv {

struct HttpReply {
    bool ok = false;  // a 200 reply whose body arrived whole
    int status = 0;   // the HTTP status, 0 when none arrived
    std::string body;
    std::string error;  // why it failed, for the log
};

struct HttpGetOptions {
    // The whole request: resolving, connecting, sending and every byte of the reply. A server that
    // answers slowly or not at all cannot hold the caller longer than this.
    std::chrono::milliseconds deadline{5000};
    std::size_t maxBodyBytes = 64 * 1024;
};

// One GET in flight, shared by the caller and the client's worker. The caller polls IsDone() (a
// frame loop never blocks on it) and may drop its handle at any time: the worker keeps the request
// alive until it ends, and nobody waits for it.
class HttpRequest {
public:
    explicit HttpRequest(std::chrono::milliseconds deadline)
        : deadline_(std::chrono::steady_clock::now() + deadline), budget_(deadline) {}
    virtual ~HttpRequest() = default;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // True once a reply or an error is in, or the deadline has passed (then the transfer is cancelled).
    bool IsDone();
    // Only after IsDone().
    const HttpReply& Reply() const { return reply_; }

    // For clients: the first call wins and answers true; later ones (a worker that ends after the
    // deadline) are ignored.
    bool Finish(HttpReply reply);
    std::chrono::steady_clock::time_point Deadline() const { return deadline_; }
    bool PastDeadline() const { return std::chrono::steady_clock::now() >= deadline_; }

protected:
    // Stops a transfer still running once the deadline has passed; called at most once.
    virtual void Cancel() {}

private:
    const std::chrono::steady_clock::time_point deadline_;
    const std::chrono::milliseconds budget_;
    std::mutex mutex_;
    std::atomic<bool> done_{false};
    HttpReply reply_;
};

// The engine's way out to the web: one GET of a small text. Every platform has one; headless runs
// use NullHttpClient.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Starts a GET of `url` and returns at once. A URL the client cannot serve (another scheme than
    // http or https, no host) gives a request that is already done with the reason.
    virtual std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpGetOptions& options) = 0;
};

// No network: every request ends at once with an error.
class NullHttpClient : public HttpClient {
public:
    std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpGetOptions& options) override;
};

// A request that ended before it started, with `error`.
std::shared_ptr<HttpRequest> FailedHttpRequest(const HttpGetOptions& options, std::string error);

}  // namespace qv
