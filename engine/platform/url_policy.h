// Which addresses the application hands to the system: web pages and store
// links only, so that no other scheme (file:, javascript:, custom handlers)
// can be launched from content or remote data.
#pragma once

#include <string_view>

namespace engine {

// Null when `url` may be opened: "http://", "https://" or "market://" (scheme
// in any letter case) followed by a non-empty address without spaces or
// control characters. Otherwise a short reason for the log.
const char* UrlRefusalReason(std::string_view url);

inline bool IsOpenableUrl(std::string_view url) { return UrlRefusalReason(url) == nullptr; }

}  // namespace engine
