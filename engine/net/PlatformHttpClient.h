#pragma once
#include <memory>

#include "engine/net/HttpClient.h"

namespace qv {

// This build's way out to the web: cpp-httplib on the desktop, the browser's fetch on the web.
std::unique_ptr<HttpClient> CreatePlatformHttpClient();

}  // namespace qv
