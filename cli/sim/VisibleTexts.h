#pragma once

#include <string>
#include <vector>

#include "kit/Geometry.h"

namespace kit {
class Stage;
}
namespace sim {
class World;
}

namespace velantis_sim {

// A text the user can see, in stage points: `rect` is the part that shows through the stage
// and every clip above it, `fullRect` the whole text.
struct VisibleText {
    std::string text;
    kit::Rectangle rect;
    kit::Rectangle fullRect;
};

// What a user finds on a stage by reading it: the texts that show, and a finger on one of
// them. The scripts of velantis-sim and the tests use the same rules.
class VisibleTexts {
public:
    // In drawing order; a text counts only where it shows through every clip above it.
    static std::vector<VisibleText> of(const kit::Stage& stage);
    // Whether a visible text holds `text`.
    static bool contain(const kit::Stage& stage, const std::string& text);
    // Taps the centre of the visible part of the first visible text that holds `text`; false
    // when there is none.
    static bool tap(sim::World& world, const kit::Stage& stage, const std::string& text);
};

}  // namespace velantis_sim
