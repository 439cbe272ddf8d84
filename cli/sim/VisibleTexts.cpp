/*
 * Lists the texts that show on a stage, or in one object's subtree, and answers questions about
 * them. Both forms of `of` run the same collector over the header's tree walk. `contain` and `tap`
 * build a fresh list on each call, so they see the stage as it is at that moment.
 */
#include "VisibleTexts.h"

#include <algorithm>

#include "kit/BaseTextRenderer.h"
#include "kit/Stage.h"
#include "platform/sim/World.h"

namespace velantis_sim {

namespace {

void collectTexts(const kit::DisplayObject& root, kit::Rectangle area,
                  std::vector<VisibleText>& out) {
    auto visit = [&out](const kit::DisplayObject& object, const kit::Matrix& toStage,
                        const kit::Rectangle& open) {
        if (const auto* text = dynamic_cast<const kit::BaseTextRenderer*>(&object)) {
            std::string shown = text->textLayout().shownText();
            const kit::Rectangle full = toStage.transformRect(object.localBounds());
            // `open` is already cut by the object's own clip as well as those above it.
            const kit::Rectangle visible = full.intersection(open);
            if (!shown.empty() && !visible.isEmpty()) {
                out.push_back({std::move(shown), visible, full});
            }
        }
        return true;
    };
    VisibleTexts::walk(root, area, visit);
}

}  // namespace

std::vector<VisibleText> VisibleTexts::of(const kit::Stage& stage) {
    std::vector<VisibleText> texts;
    collectTexts(stage, {0, 0, stage.stageWidth(), stage.stageHeight()}, texts);
    return texts;
}

std::vector<VisibleText> VisibleTexts::of(const kit::DisplayObject& root, kit::Rectangle area) {
    std::vector<VisibleText> texts;
    collectTexts(root, area, texts);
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
            // The visible part is used, not the whole text: with x 10 and width 100, of which the
            // left 40 show, the tap lands at 30, while the full centre, 60, is hidden.
            const kit::Rectangle r = shown.rect;
            world.tap(r.x + r.width / 2, r.y + r.height / 2);
            return true;
        }
    }
    return false;
}

}  // namespace velantis_sim
