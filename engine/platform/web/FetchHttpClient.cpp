/*
 * Runs HTTP GETs through the browser's fetch API. Get checks the URL and starts a FetchRequest,
 * which holds a reference to itself while its fetch is in flight. Both callbacks lead to End,
 * which turns the outcome into an HttpReply, passes it to Finish and then lets go of the fetch and
 * of the self-reference. Cancel lets go of both without building a reply.
 */
#include <emscripten/fetch.h>

#include <string>

#include "engine/net/HttpUrl.h"
#include "engine/net/PlatformHttpClient.h"

namespace qv {

namespace {

// One fetch of the browser. Its callbacks come on the main thread between frames; the fetch holds
// a reference to its request until one of them has run, so the caller may drop its handle at any time.
class FetchRequest final : public HttpRequest {
public:
    FetchRequest(const HttpGetOptions& options) : HttpRequest(options.deadline), maxBodyBytes_(options.maxBodyBytes) {}

    // self must point to this same object: the fetch carries only a raw pointer in userData, and
    // self_ is what keeps that pointer valid.
    void Start(const std::string& url, std::shared_ptr<FetchRequest> self) {
        self_ = std::move(self);
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "GET");
        // The body is gathered in memory, so End finds it in one piece at fetch->data.
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Deadline() - std::chrono::steady_clock::now())
                .count());
        attr.userData = this;
        attr.onsuccess = &FetchRequest::Succeeded;
        attr.onerror = &FetchRequest::Failed;
        fetch_ = emscripten_fetch(&attr, url.c_str());
    }

private:
    static void Succeeded(emscripten_fetch_t* fetch) { static_cast<FetchRequest*>(fetch->userData)->End(fetch, true); }
    static void Failed(emscripten_fetch_t* fetch) { static_cast<FetchRequest*>(fetch->userData)->End(fetch, false); }

    void End(emscripten_fetch_t* fetch, bool arrived) {
        HttpReply reply;
        reply.status = fetch->status;
        if (!arrived) {
            // Status 0 means that no response could be read at all; a server that answered with,
            // say, 404 also comes through onerror, but with its status.
            reply.error = fetch->status == 0 ? "no reply (the network, the address or the server's CORS headers)"
                                             : "HTTP status " + std::to_string(fetch->status);
        } else if (fetch->numBytes > maxBodyBytes_) {
            reply.error = "the reply is longer than " + std::to_string(maxBodyBytes_) + " bytes";
        } else if (fetch->status != 200) {
            // Emscripten counts the whole 2xx range as success, but only 200 is accepted here: a
            // 204 or 206 becomes an error.
            reply.error = "HTTP status " + std::to_string(fetch->status);
        } else {
            reply.ok = true;
            // Copied by length, as a body may contain zero bytes, and before the close below frees
            // the data.
            reply.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
        Finish(std::move(reply));
        emscripten_fetch_close(fetch);
        fetch_ = nullptr;
        self_.reset();  // last: may destroy this request
    }

    void Cancel() override {
        // Closing a fetch in flight aborts it and runs neither callback.
        if (!fetch_) return;
        emscripten_fetch_close(fetch_);
        fetch_ = nullptr;
        // Ends the self-reference made in Start; while it stands, the request cannot be destroyed.
        self_.reset();
    }

    std::size_t maxBodyBytes_;
    // Null before Start and after End or Cancel, which makes a late Cancel do nothing.
    emscripten_fetch_t* fetch_ = nullptr;
    std::shared_ptr<FetchRequest> self_;
};

class FetchHttpClient final : public HttpClient {
public:
    std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpGetOptions& options) override {
        std::string why;
        // A URL that does not parse starts no fetch; the caller gets a request made from the
        // parser's reason.
        if (!ParseHttpUrl(url, why)) return FailedHttpRequest(options, why);
        auto request = std::make_shared<FetchRequest>(options);
        request->Start(url, request);
        return request;
    }
};

}  // namespace

std::unique_ptr<HttpClient> CreatePlatformHttpClient() { return std::make_unique<FetchHttpClient>(); }

}  // namespace qv
