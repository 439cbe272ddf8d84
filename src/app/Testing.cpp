/*
 * Destroys the old instances before switching platforms, so the next ones created find the new
 * platform attached.
 */
#include "Testing.h"

#include "SingleInstance.h"
#include "managers/Environment.h"

namespace app {

void resetInstancesForTesting(platform::Platform* platform) {
    Instances::resetAll();
    Environment::attachPlatform(platform);
}

}  // namespace app
