#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velantis_monkey {

// Cuts a failing script down to a shortest one that still fails the same way (delta
// debugging: drops ever smaller pieces while the finding stays). The lines to keep in front
// (device and language) are not cut. Candidates of one round are tried `parallel` at a time.
class Shrinker {
public:
    using Script = std::vector<std::string>;
    // The findings of several candidates, tried at once: one word per candidate.
    using Trial = std::function<std::vector<std::string>(const std::vector<Script>&)>;

    Shrinker(Script header, std::string finding, Trial trial, int parallel, int budget);

    Script shrink(Script body);
    int trials() const { return mTrials; }

private:
    Script withHeader(const Script& body) const;
    static std::vector<Script> complements(const Script& body, std::size_t parts);

    Script mHeader;
    std::string mFinding;
    Trial mTrial;
    int mParallel;
    int mBudget;
    int mTrials = 0;
};

}  // namespace velantis_monkey
