/*
 * Tests an address step by step and returns the reason for the first test that fails, or null when
 * it passes them all.
 */
#include "engine/platform/url_policy.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<std::string_view, 3> kSchemes = {"http", "https", "market"};

// Only `a` is lowered, so `b` must already be in lower case, as the entries of kSchemes are.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

}  // namespace

const char* UrlRefusalReason(std::string_view url) {
  size_t separator = url.find("://");
  if (separator == std::string_view::npos) return "not an address with a scheme";
  std::string_view scheme = url.substr(0, separator);
  bool known = false;
  for (std::string_view s : kSchemes) known |= EqualsIgnoringCase(scheme, s);
  if (!known) return "only http://, https:// and market:// addresses are opened";
  if (url.size() == separator + 3) return "the address after the scheme is empty";
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return "the address holds a space or control character";
  }
  return nullptr;
}

}  // namespace engine
