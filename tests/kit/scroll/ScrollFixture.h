#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "kit/List.h"
#include "kit/ListItemRenderer.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "platform/sim/World.h"

namespace scrolltest {

// A row of a fixed size that counts what its list tells it.
class Row : public kit::ListItemRenderer {
public:
    Row(double width, double height) {
        addChild(std::make_unique<kit::Quad>(width, height, 0x336699));
    }
    int scrollStarts = 0;
    int commits = 0;

protected:
    void commitData() override { ++commits; }
    void onOwnerScrollStart() override {
        kit::ListItemRenderer::onOwnerScrollStart();
        ++scrollStarts;
    }
};

inline std::vector<std::any> numbers(int count) {
    std::vector<std::any> items;
    for (int i = 0; i < count; ++i) {
        items.emplace_back(i);
    }
    return items;
}

// A stage on the iPhone profile; the World scripts the touches in points.
class ScrollFixture : public ::testing::Test {
protected:
    using Phase = platform::NativeTouch::Phase;

    ScrollFixture() : stage(world.platform()) {}

    // Counts the events of a dispatcher by name.
    void count(kit::EventDispatcher& target, std::string_view type, int& counter) {
        connections.emplace_back(
            target.addEventListener(type, [&counter](kit::Event&) { ++counter; }));
    }

    kit::List* addList(int items, double rowWidth, double rowHeight, bool horizontal = false);

    sim::World world;
    kit::Stage stage;
    std::vector<kit::ScopedConnection> connections;
};

}  // namespace scrolltest
