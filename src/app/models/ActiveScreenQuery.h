#pragma once

#include <functional>
#include <optional>

#include "SingleInstance.h"
#include "platform/Subscription.h"

namespace app {

// Whether the user is away from the root screen, answered by the screen navigator once it
// exists. Models that care (the newsticker's toast) ask here, so they need not know the
// navigator; until one registers, the answer is "not known".
class ActiveScreenQuery : public SingleInstance<ActiveScreenQuery> {
public:
    using Provider = std::function<bool()>;

    explicit ActiveScreenQuery(Token) {}

    // The provider answers "the active screen is not the root screen". It stays registered
    // until the returned Subscription is dropped; a newer registration replaces an older one.
    [[nodiscard]] platform::Subscription registerProvider(Provider provider);

    // nullopt while no provider is registered.
    static std::optional<bool> isActiveScreenNotRoot();

private:
    Provider mProvider;
    unsigned mGeneration = 0;
};

}  // namespace app
