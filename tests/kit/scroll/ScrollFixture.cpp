/*
 * Builds a 320 by 480 list of numbered, fixed-size rows, hands it to the fixture's stage and
 * returns a plain pointer to it.
 */
#include "ScrollFixture.h"

#include "kit/HorizontalLayout.h"

namespace scrolltest {

kit::List* ScrollFixture::addList(int items, double rowWidth, double rowHeight, bool horizontal) {
    auto list = std::make_unique<kit::List>();
    list->setSize(320, 480);
    if (horizontal) {
        auto layout = std::make_shared<kit::HorizontalLayout>();
        layout->setVerticalAlign(kit::VerticalAlign::Justify);
        list->setLayout(layout);
    }
    list->setItemRendererFactory(
        [rowWidth, rowHeight] { return std::make_unique<Row>(rowWidth, rowHeight); });
    list->setDataProvider(numbers(items));
    auto* raw = stage.addChild(std::move(list));
    // Runs the first layout, so callers can read positions and limits straight away.
    world.advanceFrames(1);
    return raw;
}

}  // namespace scrolltest
