#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The address a web view may load: an http or https address (any letter case), trimmed, with
// spaces, control characters, non-ASCII bytes (outside the host) and the characters an
// address cannot hold percent-encoded; what is already encoded stays as it is. None for any
// other scheme (javascript:, file:, data:, ...) or an empty text, which must never be loaded.
std::optional<std::string> encodeWebAddress(std::string_view address);

}  // namespace app
