#pragma once

#include <vector>

#include "platform/sim/World.h"

namespace services_test {

// The native alerts open on the device, oldest first (progress dialogs left out).
inline std::vector<const sim::SimDialogService::Record*> openAlerts(sim::World& world) {
    std::vector<const sim::SimDialogService::Record*> open;
    for (const auto* dialog : world.dialogs().openDialogs()) {
        if (!dialog->progress) {
            open.push_back(dialog);
        }
    }
    return open;
}

}  // namespace services_test
