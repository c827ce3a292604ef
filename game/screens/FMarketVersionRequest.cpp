/*
 * Fetches one short text over HTTP on its own thread. The constructor starts _Run at once; _Run
 * fills a local result, moves it into _result and then raises _done, after which the polling
 * thread may read it.
 */
#include "game/screens/FMarketVersionRequest.h"

#include <httplib.h>

// _worker is declared last, so _result and _done already exist when the thread starts using them.
FMarketVersionRequest::FMarketVersionRequest(std::string server, std::string path, std::chrono::milliseconds timeout)
    : _worker([this, server = std::move(server), path = std::move(path), timeout] { _Run(server, path, timeout); }) {}

FMarketVersionRequest::~FMarketVersionRequest() {
    // The thread uses this object's members, so it must end before they are destroyed.
    if (_worker.joinable()) _worker.join();
}

void FMarketVersionRequest::_Run(const std::string& server, const std::string& path,
                                 std::chrono::milliseconds timeout) {
    FResult result;
    httplib::Client client(server);
    if (!client.is_valid()) {
        result.Error = "not a server address: " + server;
    } else {
        client.set_connection_timeout(timeout);
        client.set_read_timeout(timeout);
        client.set_write_timeout(timeout);
        std::string body;
        bool tooLong = false;
        auto response = client.Get(path, [&](const char* data, std::size_t length) {
            // Checked before appending, so body never exceeds the limit; returning false cancels
            // the transfer.
            if (body.size() + length > MaxBodyBytes) {
                tooLong = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        // Tested first because a cancelled transfer also leaves response without a value.
        if (tooLong) {
            result.Error = "the reply is longer than " + std::to_string(MaxBodyBytes) + " bytes";
        } else if (!response) {
            result.Error = httplib::to_string(response.error());
        } else if (response->status != 200) {
            result.Error = "HTTP status " + std::to_string(response->status);
        } else {
            result.bSuccess = true;
            result.Body = std::move(body);
        }
    }
    _result = std::move(result);
    // The release store pairs with the acquire load in IsDone(), so a reader that sees true also
    // sees the complete _result.
    _done.store(true, std::memory_order_release);
}
