/*
 * Shortens a list of script lines by leaving out one piece at a time and keeping a shorter list
 * when its trial gives the same finding. Trials run in batches through the callback given to the
 * constructor, and their number is held against a budget. Pieces get smaller when no cut works,
 * down to single lines.
 */
#include "Shrinker.h"

#include <algorithm>

namespace velantis_monkey {

Shrinker::Shrinker(Script header, std::string finding, Trial trial, int parallel, int budget)
    : mHeader(std::move(header)),
      mFinding(std::move(finding)),
      mTrial(std::move(trial)),
      mParallel(std::max(1, parallel)),
      mBudget(budget) {}

Shrinker::Script Shrinker::withHeader(const Script& body) const {
    Script script = mHeader;
    script.insert(script.end(), body.begin(), body.end());
    return script;
}

std::vector<Shrinker::Script> Shrinker::complements(const Script& body, std::size_t parts) {
    std::vector<Script> out;
    const std::size_t size = body.size();
    for (std::size_t part = 0; part < parts; ++part) {
        // Pieces differ by at most one line and cover the body without gaps: 10 lines in 4 parts
        // are cut at 0, 2, 5, 7 and 10.
        const std::size_t begin = size * part / parts;
        const std::size_t end = size * (part + 1) / parts;
        Script rest(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(begin));
        rest.insert(rest.end(), body.begin() + static_cast<std::ptrdiff_t>(end), body.end());
        out.push_back(std::move(rest));
    }
    return out;
}

Shrinker::Script Shrinker::shrink(Script body) {
    std::size_t parts = 2;
    while (body.size() >= 2 && mTrials < mBudget) {
        // With no more parts than lines, no piece is empty and every candidate is shorter than the
        // body.
        parts = std::min(parts, body.size());
        const auto candidates = complements(body, parts);
        bool reduced = false;
        for (std::size_t first = 0; first < candidates.size() && !reduced && mTrials < mBudget;
             first += static_cast<std::size_t>(mParallel)) {
            const std::size_t last =
                std::min(candidates.size(), first + static_cast<std::size_t>(mParallel));
            std::vector<Script> batch;
            for (std::size_t i = first; i < last; ++i) {
                batch.push_back(withHeader(candidates[i]));
            }
            // The budget is checked before a batch, not within it, so the last batch may go past
            // it.
            mTrials += static_cast<int>(batch.size());
            const auto findings = mTrial(batch);
            for (std::size_t i = 0; i < findings.size(); ++i) {
                if (findings[i] == mFinding) {
                    body = candidates[first + i];
                    reduced = true;
                    break;
                }
            }
        }
        if (reduced) {
            // One piece is gone, so one part fewer keeps the others at about their size: 8 become
            // 7.
            parts = std::max<std::size_t>(parts - 1, 2);
        } else if (parts >= body.size()) {
            // Pieces were already single lines, so no finer cut is left.
            break;
        } else {
            parts = std::min(parts * 2, body.size());
        }
    }
    return body;
}

}  // namespace velantis_monkey
