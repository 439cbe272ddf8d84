/*
 * Holds the current provider and numbers each registration, so that dropping an outdated
 * Subscription cannot remove its successor.
 */
#include "models/ActiveScreenQuery.h"

namespace app {

platform::Subscription ActiveScreenQuery::registerProvider(Provider provider) {
    mProvider = std::move(provider);
    const auto generation = ++mGeneration;
    return platform::Subscription([generation] {
        if (!hasInstance()) {
            return;
        }
        auto& query = instance();
        // With registrations 1 and 2 made in turn, dropping the first finds 2 here and leaves the
        // provider alone.
        if (query.mGeneration == generation) {
            query.mProvider = nullptr;
        }
    });
}

std::optional<bool> ActiveScreenQuery::isActiveScreenNotRoot() {
    if (!hasInstance() || !instance().mProvider) {
        return std::nullopt;
    }
    return instance().mProvider();
}

}  // namespace app
