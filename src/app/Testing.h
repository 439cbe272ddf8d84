#pragma once

#include "platform/Platform.h"

namespace app {

// Drops every single instance of the app and attaches `platform` (or none) for the next ones.
void resetInstancesForTesting(platform::Platform* platform);

}  // namespace app
