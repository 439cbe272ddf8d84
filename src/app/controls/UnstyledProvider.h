#pragma once

#include "kit/StyleProvider.h"

namespace app {

// A style provider that gives nothing: a control handed a null provider falls back to the
// theme, so controls that must stay bare (no scroll bars, no background) take this one.
class UnstyledProvider : public kit::StyleProvider {
public:
    static UnstyledProvider& instance() {
        static UnstyledProvider provider;
        return provider;
    }

    void applyStyles(kit::Control&) override {}
};

}  // namespace app
