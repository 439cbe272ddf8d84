#pragma once

#include <string>
#include <string_view>

namespace app {

// Text from outside read the way a script runtime reads it: nothing is refused, every broken
// piece becomes U+FFFD and the rest is kept.

// Each invalid UTF-8 sequence (stray continuation bytes, truncated, overlong or surrogate
// forms, values beyond U+10FFFF) replaced by U+FFFD, one per maximal invalid subpart.
std::string replaceInvalidUtf8(std::string_view text);

// In JSON text, each \u escape of a surrogate that has no partner (a high one not followed by
// a low one, or a low one alone) replaced by \uFFFD; everything else unchanged.
std::string replaceLoneSurrogateEscapes(std::string_view json);

// Whether a member name of the JSON text holds invalid UTF-8. A broken name is no member a
// reader could find, and mending it would silently lose what it stood for.
bool hasInvalidUtf8InMemberName(std::string_view json);

}  // namespace app
