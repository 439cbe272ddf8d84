#include "VisibleTexts.h"

#include <algorithm>

#include "kit/BaseTextRenderer.h"
#include "kit/Stage.h"
#include "platform/sim/World.h"

namespace velantis_sim {

namespace {

// `area` is the part of the stage that the clips of `object`'s ancestors leave open; a text
// counts only where it shows through all of them, as a finger or an eye would find it.
void collectTexts(const kit::DisplayObject& object, kit::Rectangle area,
                  std::vector<VisibleText>& out) {
    if (!object.visible() || object.alpha() <= 0) {
        return;
    }
    const kit::Matrix toStage = object.transformationMatrixTo(nullptr);
    if (const auto& clip = object.clipRect()) {
        area = area.intersection(toStage.transformRect(*clip));
    }
    if (area.isEmpty()) {
        return;
    }
    if (const auto* text = dynamic_cast<const kit::BaseTextRenderer*>(&object)) {
        std::string shown = text->textLayout().renderedText();
        const kit::Rectangle full = toStage.transformRect(object.localBounds());
        const kit::Rectangle visible = full.intersection(area);
        if (!shown.empty() && !visible.isEmpty()) {
            out.push_back({std::move(shown), visible, full});
        }
    }
    auto* container = const_cast<kit::DisplayObject&>(object).asContainer();
    if (!container) {
        return;
    }
    for (std::size_t i = 0; i < container->numChildren(); ++i) {
        collectTexts(*container->getChildAt(i), area, out);
    }
}

}  // namespace

std::vector<VisibleText> VisibleTexts::of(const kit::Stage& stage) {
    std::vector<VisibleText> texts;
    collectTexts(stage, {0, 0, stage.stageWidth(), stage.stageHeight()}, texts);
    return texts;
}

bool VisibleTexts::contain(const kit::Stage& stage, const std::string& text) {
    const auto texts = of(stage);
    return std::any_of(texts.begin(), texts.end(), [&text](const VisibleText& shown) {
        return shown.text.find(text) != std::string::npos;
    });
}

bool VisibleTexts::tap(sim::World& world, const kit::Stage& stage, const std::string& text) {
    for (const auto& shown : of(stage)) {
        if (shown.text.find(text) != std::string::npos) {
            const kit::Rectangle r = shown.rect;
            world.tap(r.x + r.width / 2, r.y + r.height / 2);
            return true;
        }
    }
    return false;
}

}  // namespace velantis_sim
