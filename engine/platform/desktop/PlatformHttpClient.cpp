/*
 * Gives callers the desktop's HTTP client behind the plain HttpClient interface.
 */
#include "engine/net/PlatformHttpClient.h"

#include "engine/net/DesktopHttpClient.h"

namespace qv {

std::unique_ptr<HttpClient> CreatePlatformHttpClient() { return std::make_unique<DesktopHttpClient>(); }

}  // namespace qv
