#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace velantis_sim {
class SimSession;
}

namespace velantis_monkey {

// The next command of a seeded monkey, as a line of a velantis-sim script: what a careless
// user, a flaky network and a hostile world do to the app, chosen by what the session shows
// (texts to tap, an open alert, a scanner). The same seed and the same app give the same lines.
class MonkeyGenerator {
public:
    // A recovery this often, so that a run keeps coming back to the menu.
    static constexpr int RECOVERY_EVERY = 150;

    explicit MonkeyGenerator(std::uint64_t seed);

    std::string next(velantis_sim::SimSession& session);

    // A text as a double-quoted script word.
    static std::string quoted(const std::string& text);

private:
    std::string tapVisibleText(velantis_sim::SimSession& session);
    std::string gesture(double width, double height);
    std::string network();
    std::string push();
    std::string scanCode();
    std::string answerOpenThings(velantis_sim::SimSession& session, bool& answered);
    std::string advance();
    std::string randomUnicode(int length);

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(mRandom); }
    double between(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(mRandom);
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(mRandom); }

    std::mt19937_64 mRandom;
    int mCount = 0;
};

}  // namespace velantis_monkey
