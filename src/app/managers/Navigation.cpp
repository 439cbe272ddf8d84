/*
 * Keeps a non-owning pointer to the installed navigation and answers questions about it for
 * callers that do not know the screens. The installed object must outlive its subscription, whose
 * end clears the pointer.
 */
#include "managers/Navigation.h"

#include "SingleInstance.h"

namespace app {

namespace {

// The installed navigation; a single instance so that a test world drops it with the rest.
class Installation : public SingleInstance<Installation> {
public:
    explicit Installation(Token) {}

    Navigation* navigation = nullptr;
    unsigned generation = 0;
};

}  // namespace

platform::Subscription Navigation::install(Navigation& navigation) {
    auto& current = Installation::instance();
    current.navigation = &navigation;
    // Each installation gets its own number, so an old subscription cannot remove a newer one: if
    // A gets 1 and B gets 2, dropping A's finds 2 and leaves B installed.
    const auto generation = ++current.generation;
    return platform::Subscription([generation] {
        if (!Installation::hasInstance()) {
            return;
        }
        auto& now = Installation::instance();
        if (now.generation == generation) {
            now.navigation = nullptr;
        }
    });
}

Navigation* Navigation::installed() {
    return Installation::hasInstance() ? Installation::instance().navigation : nullptr;
}

std::optional<bool> Navigation::isActiveScreenNotRoot() {
    const auto* navigation = installed();
    if (!navigation || !navigation->isInitialized()) {
        return std::nullopt;
    }
    return navigation->activeScreenID() != navigation->rootScreenID();
}

}  // namespace app
