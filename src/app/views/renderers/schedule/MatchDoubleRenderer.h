#pragma once

#include "views/renderers/schedule/MatchSingleRenderer.h"

namespace app {

// A double: the single row with the flags of players 3 and 4, the two teams a wider gap
// apart, and the score rows beside that gap.
class MatchDoubleRenderer : public MatchSingleRenderer {
public:
    static constexpr double TEAM_GAP = FLAG_GAP * 2.2;

    explicit MatchDoubleRenderer(bool includeScores = true) : MatchSingleRenderer(includeScores) {}

protected:
    std::size_t playerSlots() const override { return 4; }
    const std::string& typeLabel() const override { return LABEL_DOUBLE(); }
    std::size_t scoreSlotA() const override { return 1; }
    std::size_t scoreSlotB() const override { return 2; }
    double gapBeforeSlot(std::size_t slot) const override {
        return slot == 2 ? TEAM_GAP : MatchSingleRenderer::gapBeforeSlot(slot);
    }
};

}  // namespace app
