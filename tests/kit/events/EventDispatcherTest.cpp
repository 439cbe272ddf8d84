/*
 * Checks in which order an event dispatcher calls its listeners and how long a listener lives.
 * Adding a listener returns a connection that can end it, and the tests use it before, during and
 * after a dispatch. The hard cases change the dispatcher from inside a running listener, by
 * removing a listener, dispatching again or destroying the dispatcher itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/EventDispatcher.h"

namespace {

TEST(EventDispatcher, HigherPriorityFirstThenRegistrationOrder) {
    kit::EventDispatcher dispatcher;
    std::vector<int> order;
    auto a = dispatcher.addEventListener("e", [&](kit::Event&) { order.push_back(1); });
    auto b = dispatcher.addEventListener(
        "e", [&](kit::Event&) { order.push_back(2); }, 5);
    auto c = dispatcher.addEventListener("e", [&](kit::Event&) { order.push_back(3); });
    dispatcher.dispatchEventWith("e");
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

// Sorted by falling priority the tags are 6 (9), 2 and 4 (5), 3 and 7 (0), 1 and 5 (-1), 8 (-3);
// equal priorities keep the order of adding.
TEST(EventDispatcher, MixedPrioritiesKeepTheirOrderWhateverTheOrderOfAdding) {
    kit::EventDispatcher dispatcher;
    std::vector<int> order;
    std::vector<kit::ScopedConnection> connections;
    const std::vector<std::pair<int, int>> added = {{1, -1}, {2, 5}, {3, 0}, {4, 5},
                                                    {5, -1}, {6, 9}, {7, 0}, {8, -3}};
    for (const auto& [tag, priority] : added) {
        // The vector keeps the scoped connections alive until the dispatch. The tag is captured by
        // value, because the loop's variable is gone when the listener runs.
        connections.emplace_back(dispatcher.addEventListener(
            "e", [&order, tag = tag](kit::Event&) { order.push_back(tag); }, priority));
    }
    dispatcher.dispatchEventWith("e");
    EXPECT_EQ(order, (std::vector<int>{6, 2, 4, 3, 7, 1, 5, 8}));
}

TEST(EventDispatcher, CarriesOneDataValue) {
    kit::EventDispatcher dispatcher;
    int seen = 0;
    auto c = dispatcher.addEventListener("complete", [&](kit::Event& e) {
        // ASSERT_NE leaves the lambda on null, before the next line would dereference it. Asking
        // for a type other than the one sent gives null.
        ASSERT_NE(e.dataAs<int>(), nullptr);
        seen = *e.dataAs<int>();
        EXPECT_EQ(e.dataAs<std::string>(), nullptr);
    });
    dispatcher.dispatchEventWith("complete", 42);
    EXPECT_EQ(seen, 42);
}

TEST(EventDispatcher, ScopedConnectionDisconnectsWhenItsOwnerDies) {
    kit::EventDispatcher dispatcher;
    int calls = 0;
    {
        kit::ScopedConnection connection =
            dispatcher.addEventListener("e", [&](kit::Event&) { ++calls; });
        dispatcher.dispatchEventWith("e");
    }
    dispatcher.dispatchEventWith("e");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(dispatcher.hasEventListener("e"));
}

// The connection is declared first so that the first listener can capture it by reference; it is
// filled in before the dispatch.
TEST(EventDispatcher, ListenerRemovedDuringDispatchIsNotCalled) {
    kit::EventDispatcher dispatcher;
    int second = 0;
    kit::Connection later;
    auto first = dispatcher.addEventListener("e", [&](kit::Event&) { later.disconnect(); });
    later = dispatcher.addEventListener("e", [&](kit::Event&) { ++second; });
    dispatcher.dispatchEventWith("e");
    EXPECT_EQ(second, 0);
}

// The lambda resets the very pointer the dispatch was called through, so the running dispatch must
// not touch the dispatcher afterwards, nor go on to the second listener.
TEST(EventDispatcher, ListenerMayDestroyTheDispatcher) {
    auto dispatcher = std::make_unique<kit::EventDispatcher>();
    int after = 0;
    auto a = dispatcher->addEventListener("e", [&](kit::Event&) { dispatcher.reset(); });
    auto b = dispatcher->addEventListener("e", [&](kit::Event&) { ++after; });
    dispatcher->dispatchEventWith("e");
    EXPECT_EQ(dispatcher, nullptr);
    EXPECT_EQ(after, 0);
    a.disconnect();  // a connection outliving its dispatcher is harmless
}

// The inner event has more listeners than the outer one, and b must still follow them. The second
// round shows that the first left both lists whole.
TEST(EventDispatcher, NestedDispatchLeavesTheOuterListenersIntact) {
    kit::EventDispatcher dispatcher;
    std::string order;
    auto a = dispatcher.addEventListener("outer", [&](kit::Event&) {
        order += "a";
        dispatcher.dispatchEventWith("inner");
    });
    auto b = dispatcher.addEventListener("outer", [&](kit::Event&) { order += "b"; });
    auto i1 = dispatcher.addEventListener("inner", [&](kit::Event&) { order += "1"; });
    auto i2 = dispatcher.addEventListener("inner", [&](kit::Event&) { order += "2"; });
    auto i3 = dispatcher.addEventListener("inner", [&](kit::Event&) { order += "3"; });
    dispatcher.dispatchEventWith("outer");
    dispatcher.dispatchEventWith("outer");
    EXPECT_EQ(order, "a123ba123b");
}

// After the reset the listener's capture holds the last reference to the token. The dispatcher is
// still alive at the check, so the token can expire only if the dispatch let go of the removed
// listener.
TEST(EventDispatcher, FinishedDispatchHoldsNoRemovedListener) {
    kit::EventDispatcher dispatcher;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    kit::Connection self;
    self = dispatcher.addEventListener("e", [&self, token](kit::Event&) { self.disconnect(); });
    token.reset();
    dispatcher.dispatchEventWith("e");
    EXPECT_TRUE(watch.expired());
}

TEST(EventDispatcher, ConnectionOutlivingTheDispatcherIsHarmless) {
    kit::Connection connection;
    {
        kit::EventDispatcher dispatcher;
        connection = dispatcher.addEventListener("e", [](kit::Event&) {});
        EXPECT_TRUE(connection.connected());
    }
    EXPECT_FALSE(connection.connected());
    connection.disconnect();
}

}  // namespace
