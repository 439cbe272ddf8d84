#pragma once

#include "kit/StyleProvider.h"

namespace kit {

// A style provider that gives nothing: a control handed a null provider falls back to the
// theme, so controls that must stay bare (no scroll bars, no background) take this one.
class UnstyledProvider : public StyleProvider {
public:
    static UnstyledProvider& instance() {
        static UnstyledProvider provider;
        return provider;
    }

    void applyStyles(Control&) override {}
};

}  // namespace kit
