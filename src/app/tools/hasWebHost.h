#pragma once

#include <string_view>

namespace app {

// Whether an address is an http or https address (any letter case) that names a host: what a
// web view can load, a stream server can be, and a scanned or linked code can open. A bare
// "http://" (or one with only a user, a port or a path) names none.
bool hasWebHost(std::string_view address);

}  // namespace app
