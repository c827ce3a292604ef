#pragma once
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

// One HTTP GET of the store's version text, run on a worker thread so the frame loop never waits
// on the network. The title polls IsDone() each frame and reads the result on the main thread.
class FMarketVersionRequest {
public:
    // A version text is a few bytes; anything longer is not one.
    static constexpr std::size_t MaxBodyBytes = 64;

    struct FResult {
        bool bSuccess = false;
        std::string Body;
        std::string Error;  // why it failed, for the log
    };

    // `server` is "http://host:port"; `timeout` bounds the connect and the read each.
    FMarketVersionRequest(std::string server, std::string path, std::chrono::milliseconds timeout);
    // Waits for the worker, which its timeouts keep short.
    ~FMarketVersionRequest();
    FMarketVersionRequest(const FMarketVersionRequest&) = delete;
    FMarketVersionRequest& operator=(const FMarketVersionRequest&) = delete;

    bool IsDone() const { return _done.load(std::memory_order_acquire); }
    // Only after IsDone().
    const FResult& GetResult() const { return _result; }

private:
    void _Run(const std::string& server, const std::string& path, std::chrono::milliseconds timeout);

    FResult _result;
    std::atomic<bool> _done{false};
    std::thread _worker;
};
