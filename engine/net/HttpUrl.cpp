/*
 * Splits a web address into scheme, origin and path, and refuses one whose form a client could not
 * use. ParseHttpUrl cuts the text at "://" and at the next slash, then hands the part between to
 * ValidAuthority, which checks the host and leaves the port to ValidPort. Only the text is looked
 * at; no name is resolved here.
 */
#include "engine/net/HttpUrl.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace qv {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// from_chars stops at the first character that is no digit, so the test on `end` refuses "80x". A
// number too large for int sets `error`, and 0 or 65536 fails the range.
bool ValidPort(std::string_view digits) {
    int port = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    return !digits.empty() && error == std::errc{} && end == digits.data() + digits.size() && port >= 1 &&
           port <= 65535;
}

// "host", "host:port", "[v6]" or "[v6]:port"; false for anything else.
bool ValidAuthority(std::string_view authority) {
    if (authority.empty()) return false;
    std::string_view host = authority;
    std::string_view port;
    if (authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(0, close + 1);
        const std::string_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return false;
            port = rest.substr(1);
            if (!ValidPort(port)) return false;
        }
        // The two brackets count towards the size, so "[]" is refused as an empty host.
        return host.size() > 2;
    }
    // The first colon ends the host, so an IPv6 address without brackets fails: "::1" leaves ":1"
    // as its port.
    if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        if (!ValidPort(authority.substr(colon + 1))) return false;
    }
    return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == '_';
    });
}

}  // namespace

std::optional<HttpUrl> ParseHttpUrl(const std::string& url, std::string& why) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) {
        why = "not a web address (no scheme): " + url;
        return std::nullopt;
    }
    HttpUrl parsed;
    parsed.scheme = Lower(url.substr(0, schemeEnd));
    if (parsed.scheme != "http" && parsed.scheme != "https") {
        why = "unsupported scheme \"" + url.substr(0, schemeEnd) + "\" (only http and https): " + url;
        return std::nullopt;
    }
    const std::size_t authorityStart = schemeEnd + 3;
    // Without a slash find gives npos, which min turns into the URL's length: the authority then
    // runs to the end and the path becomes "/".
    const std::size_t pathStart = std::min(url.find('/', authorityStart), url.size());
    const std::string authority = url.substr(authorityStart, pathStart - authorityStart);
    if (!ValidAuthority(authority)) {
        why = "not a valid host and port: " + url;
        return std::nullopt;
    }
    parsed.origin = parsed.scheme + "://" + authority;
    parsed.path = pathStart < url.size() ? url.substr(pathStart) : "/";
    return parsed;
}

}  // namespace qv
