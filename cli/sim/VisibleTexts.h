#pragma once

#include <string>
#include <vector>

#include "kit/DisplayObjectContainer.h"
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
    // Those of one object and its children (a pop-up over a screen), inside `area`.
    static std::vector<VisibleText> of(const kit::DisplayObject& root, kit::Rectangle area);
    // Whether a visible text holds `text`.
    static bool contain(const kit::Stage& stage, const std::string& text);
    // Taps the centre of the visible part of the first visible text that holds `text`; false
    // when there is none.
    static bool tap(sim::World& world, const kit::Stage& stage, const std::string& text);

    // Visits every object the user could see, with the part of the stage that the clips of
    // its ancestors leave open (`area`) and its transformation to the stage; `visit` returns
    // whether to go on into the object's children. A thing counts only where it shows through
    // all of them, as a finger or an eye would find it.
    template <typename Visit>
    static void walk(const kit::DisplayObject& object, kit::Rectangle area, Visit& visit) {
        if (!object.visible() || object.alpha() <= 0) {
            return;
        }
        const kit::Matrix toStage = object.transformationMatrixTo(nullptr);
        if (const auto& clip = object.clipRect()) {
            area = area.intersection(toStage.transformRect(*clip));
        }
        if (area.isEmpty() || !visit(object, toStage, area)) {
            return;
        }
        auto* container = const_cast<kit::DisplayObject&>(object).asContainer();
        if (!container) {
            return;
        }
        for (std::size_t i = 0; i < container->numChildren(); ++i) {
            walk(*container->getChildAt(i), area, visit);
        }
    }
};

}  // namespace velantis_sim
