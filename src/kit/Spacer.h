#pragma once

#include "kit/Control.h"

namespace kit {

// An empty control, as large as its explicit size or layout data make it: a trailing gap at
// the end of scrolling content.
class Spacer : public Control {
public:
    Spacer() = default;

protected:
    void draw() override { saveMeasurements(0, 0); }
};

}  // namespace kit
