/*
 * Checks when a failed action is tried again. The policy gets the action as a callback and is told
 * of each result through failed and succeeded: a first failure retries at once, later ones after a
 * delay. Time moves only through world.advance, so the waits are exact.
 */
#include "tools/RetryPolicy.h"

#include <gtest/gtest.h>

#include <memory>

#include "managers/Environment.h"
#include "platform/sim/World.h"

namespace {

using app::RetryPolicy;

class RetryPolicyTest : public ::testing::Test {
protected:
    RetryPolicyTest() {
        world.installAssets();
        app::Environment::init(world.platform());
    }
    sim::World world;
    int attempts = 0;
};

TEST_F(RetryPolicyTest, FirstRetryAtOnceEachFurtherOneASecondAfterItsFailure) {
    RetryPolicy retry([this] { ++attempts; });
    retry.failed();
    EXPECT_EQ(attempts, 1) << "the first retry goes at once";
    retry.failed();
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(retry.isWaiting());
    // One millisecond short of the delay nothing may happen; the next one triggers the retry.
    world.advance(RetryPolicy::RETRY_DELAY_MS - 1);
    EXPECT_EQ(attempts, 1);
    world.advance(1);
    EXPECT_EQ(attempts, 2);
    EXPECT_FALSE(retry.isWaiting());
    retry.failed();
    world.advance(RetryPolicy::RETRY_DELAY_MS);
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(retry.consecutiveFailures(), 3);
}

TEST_F(RetryPolicyTest, ASuccessMakesTheNextFailureAFirstOneAgain) {
    RetryPolicy retry([this] { ++attempts; });
    retry.failed();
    retry.failed();
    retry.succeeded();
    world.advance(5000);
    EXPECT_EQ(attempts, 1) << "the waiting retry went with the success";
    retry.failed();
    EXPECT_EQ(attempts, 2);
}

TEST_F(RetryPolicyTest, AnAttemptThatFailsAtOnceStillWaits) {
    // Declared before it is filled so that the callback can refer to the policy that runs it.
    std::unique_ptr<RetryPolicy> retry;
    retry = std::make_unique<RetryPolicy>([&] {
        ++attempts;
        retry->failed();  // a failure reported inside the attempt itself
    });
    retry->failed();
    EXPECT_EQ(attempts, 1) << "at once once, then the second failure waits";
    world.advance(10 * RetryPolicy::RETRY_DELAY_MS);
    // One attempt at once plus one for each of the ten delays.
    EXPECT_EQ(attempts, 11);
}

TEST_F(RetryPolicyTest, CancelOrDestructionDropsTheWaitingRetry) {
    {
        RetryPolicy retry([this] { ++attempts; });
        retry.failed();
        retry.failed();
        retry.cancel();
        world.advance(2000);
        EXPECT_EQ(attempts, 1);
        // Goes at once, so cancel also cleared the failure count.
        retry.failed();
        retry.failed();
    }
    world.advance(2000);
    EXPECT_EQ(attempts, 2);
}

}  // namespace
