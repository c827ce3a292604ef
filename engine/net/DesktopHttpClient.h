#pragma once
#include "engine/net/HttpClient.h"

namespace qv {

// HTTP and HTTPS through cpp-httplib, one worker thread a request. The deadline holds for the whole
// request: a watchdog cancels the transfer when it passes, whether or not the caller still polls.
class DesktopHttpClient : public HttpClient {
public:
    std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpGetOptions& options) override;
};

}  // namespace qv
