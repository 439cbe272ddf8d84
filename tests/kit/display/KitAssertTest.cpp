/*
 * Checks that misuse of the display tree, the juggler and the dispatcher stops the program with a
 * message that names the mistake. Each death test runs its statement in a child process and
 * matches the text against its error output.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/Assert.h"
#include "kit/DisplayObjectContainer.h"
#include "kit/Juggler.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "platform/sim/World.h"

// Misuse of the kit stops builds with kit asserts where it happens; release builds ignore the
// call as they always did.
namespace {

class KitAssertTest : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running. With asserts compiled out the calls would
    // return normally and the death tests would fail.
    void SetUp() override {
        if (!kit::ASSERTS_ENABLED) {
            GTEST_SKIP() << "kit asserts are compiled out in this build";
        }
    }
};

TEST_F(KitAssertTest, ANullChild) {
    kit::Sprite parent;
    EXPECT_DEATH(parent.addChild(std::unique_ptr<kit::Quad>()), "a null child");
}

TEST_F(KitAssertTest, RemovingAChildOfAnother) {
    kit::Sprite parent;
    kit::Sprite other;
    auto* foreign = other.addChild(std::make_unique<kit::Quad>(1, 1));
    EXPECT_DEATH(parent.removeChild(foreign), "not its own");
    EXPECT_EQ(foreign->parent(), &other);
}

TEST_F(KitAssertTest, ANullAnimatable) {
    kit::Juggler juggler;
    EXPECT_DEATH(juggler.add(std::shared_ptr<kit::Animatable>()), "a null animatable");
}

TEST_F(KitAssertTest, AListenerOfADisposedObject) {
    kit::Quad quad(1, 1);
    quad.dispose();
    // The cast drops the returned connection on purpose, as only the assert matters.
    EXPECT_DEATH((void)quad.addEventListener("e", [](kit::Event&) {}), "disposed object");
}

}  // namespace
