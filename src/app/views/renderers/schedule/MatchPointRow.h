#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kit/LayoutGroup.h"
#include "models/vo/Match.h"

namespace app {

// One team's score cells, left to right: the winner's mark, the game points or the sets won,
// then every set. Cells are atlas pictures named by what they show; a name the atlas lacks is
// drawn as a plain cell of the same size with the same text.
class MatchPointRow : public kit::LayoutGroup {
public:
    static constexpr const char* TEAM_A = "A";
    static constexpr const char* TEAM_B = "B";
    static constexpr const char* CELL = "score-cell-";
    static constexpr const char* CELL_WON = "score-cell-active-";
    static constexpr const char* CELL_SUMMARY = "score-cell-completed-";
    static constexpr const char* CELL_WINNER = "score-cell-winner";
    static constexpr double CELL_GAP = 1;
    // A row shows at most the last sets, so that a reply with very many leaves the names
    // their room.
    static constexpr std::size_t MAX_SETS_SHOWN = 5;

    MatchPointRow();

    const MatchPtr& match() const { return mMatch; }
    void setMatch(MatchPtr match);
    const std::string& team() const { return mTeam; }
    void setTeam(std::string_view team);

    // The atlas names of a team's cells, left to right. None for a scheduled match and for a
    // status this app does not know.
    static std::vector<std::string> cellNames(const Match& match, std::string_view team);
    // The cells a row shows: those of cellNames with only the last MAX_SETS_SHOWN sets.
    static std::vector<std::string> shownCellNames(const Match& match, std::string_view team);

protected:
    void draw() override;

private:
    void rebuildCells();

    MatchPtr mMatch;
    std::string mTeam = TEAM_A;
};

}  // namespace app
