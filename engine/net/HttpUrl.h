#pragma once
#include <optional>
#include <string>

namespace qv {

// "http://host:port/path" split into what a client connects to and what it asks for.
struct HttpUrl {
    std::string scheme;  // "http" or "https"
    std::string origin;  // scheme, host and port: "http://127.0.0.1:8080"
    std::string path;    // "/" when the URL names none
};

// None, with the reason in `why`, for anything but an http or https URL with a host and a valid port.
std::optional<HttpUrl> ParseHttpUrl(const std::string& url, std::string& why);

}  // namespace qv
