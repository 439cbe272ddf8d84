/*
 * Shows one team's side of a match as a row of small cells: the winner's mark, a summary, then the
 * games of each set. cellNames turns the match into names, shownCellNames shortens the list, and
 * rebuildCells makes a picture or a drawn text cell of each name. The setters only mark the data
 * invalid, so setting both match and team costs a single rebuild at the next draw. A name is both
 * the texture's key and, after its prefix, the text to fall back on.
 */
#include "views/renderers/schedule/MatchPointRow.h"

#include "AppTheme.h"
#include "kit/HorizontalLayout.h"
#include "kit/Image.h"
#include "kit/Quad.h"
#include "kit/TextBlockTextRenderer.h"
#include "managers/Assets.h"

namespace app {

namespace {

// Every cell picture has this size; a cell without a picture takes it too.
constexpr double FALLBACK_SIZE = 22;

// The text a cell shows and the colour of its ground, taken from its name.
struct CellLook {
    std::string text;
    std::uint32_t ground = AppTheme::COLOR_SECONDARY;
    std::uint32_t ink = AppTheme::COLOR_ICONS;
};

// The first prefix that fits decides the colours, and the rest of the name is the text. A name
// with none of the prefixes gives an empty text on the default ground.
CellLook lookOf(const std::string& name) {
    auto after = [&name](std::string_view prefix) { return name.substr(prefix.size()); };
    if (name.starts_with(MatchPointRow::CELL_SUMMARY)) {
        return {after(MatchPointRow::CELL_SUMMARY), AppTheme::COLOR_ACCENT,
                AppTheme::COLOR_CONTRAST};
    }
    if (name.starts_with(MatchPointRow::CELL_WON)) {
        return {after(MatchPointRow::CELL_WON), AppTheme::COLOR_ICONS, AppTheme::COLOR_CONTRAST};
    }
    if (name.starts_with(MatchPointRow::CELL)) {
        return {after(MatchPointRow::CELL)};
    }
    return {};
}

// A games count or a game-point text the atlas has no picture of still reads right.
std::unique_ptr<kit::DisplayObject> textCell(const std::string& name) {
    const CellLook look = lookOf(name);
    auto cell = std::make_unique<kit::LayoutGroup>();
    cell->setSize(FALLBACK_SIZE, FALLBACK_SIZE);
    cell->setClipContent(true);
    cell->setTouchable(false);
    cell->setBackgroundSkin(std::make_unique<kit::Quad>(FALLBACK_SIZE, FALLBACK_SIZE, look.ground));
    auto layout = std::make_unique<kit::HorizontalLayout>();
    layout->setHorizontalAlign(kit::HorizontalAlign::Center);
    layout->setVerticalAlign(kit::VerticalAlign::Middle);
    cell->setLayout(std::move(layout));
    auto text = std::make_unique<kit::TextBlockTextRenderer>();
    text->setStyleName(AppTheme::STYLE_TEXT_SMALL);
    text->setText(look.text);
    auto* label = cell->addChild(std::move(text));
    // Validated before its format is read; only colour and weight are then changed, and the rest
    // of the format is kept.
    label->validate();
    kit::TextFormat format = label->textFormat();
    format.color = look.ink;
    format.bold = true;
    label->setTextFormat(format);
    return cell;
}

}  // namespace

MatchPointRow::MatchPointRow() {
    auto layout = std::make_unique<kit::HorizontalLayout>();
    layout->setGap(CELL_GAP);
    layout->setVerticalAlign(kit::VerticalAlign::Middle);
    setLayout(std::move(layout));
    setTouchable(false);
}

void MatchPointRow::setMatch(MatchPtr match) {
    if (match == mMatch) {
        return;
    }
    mMatch = std::move(match);
    invalidate(INVALIDATION_FLAG_DATA);
}

void MatchPointRow::setTeam(std::string_view team) {
    if (team == mTeam) {
        return;
    }
    mTeam = std::string(team);
    invalidate(INVALIDATION_FLAG_DATA);
}

// A completed match of 6-4, 3-6, 7-5 gives team A the winner's mark, a summary of 2, and the cells
// won 6, plain 3 and won 7. Team B gets a summary of 1, then plain 4, won 6 and plain 5. A match
// neither live nor completed has no cells.
std::vector<std::string> MatchPointRow::cellNames(const Match& match, std::string_view team) {
    std::vector<std::string> names;
    const bool live = match.status == Match::STATUS_LIVE;
    const bool completed = match.status == Match::STATUS_COMPLETED;
    if (!live && !completed) {
        return names;
    }
    // Any team other than TEAM_A is read as the second one.
    const bool teamA = team == TEAM_A;
    names.reserve(match.sets.size() + 2);
    int won = 0;
    int lost = 0;
    // Left end first, filled in once the sets are counted.
    names.emplace_back();
    // Two places are held open: index 0 for the winner's mark, index 1 for the summary.
    names.emplace_back();
    for (std::size_t i = 0; i < match.sets.size(); ++i) {
        const MatchSet& set = match.sets[i];
        const int own = teamA ? set.pointsA : set.pointsB;
        const int other = teamA ? set.pointsB : set.pointsA;
        // The last set of a live match is still open, so it counts as neither won nor lost,
        // whatever its score.
        const bool beingPlayed = live && i + 1 == match.sets.size();
        const std::string games = std::to_string(own);
        if (!beingPlayed && own > other) {
            ++won;
            names.push_back(CELL_WON + games);
            continue;
        }
        // A set with equal games counts for neither side but still gets its cell.
        if (!beingPlayed && own < other) {
            ++lost;
        }
        names.push_back(CELL + games);
    }
    if (live) {
        // While live, the summary is the current point score; once completed, it is the number of
        // sets won, and is left out if no set was decided.
        names[1] = CELL_SUMMARY + (teamA ? match.ptA : match.ptB);
    } else if (won + lost > 0) {
        names[1] = CELL_SUMMARY + std::to_string(won);
    }
    if (completed && won > lost) {
        names[0] = CELL_WINNER;
    }
    // Drops the places that were not filled, so the row has no blank cells at its left.
    std::erase_if(names, [](const std::string& name) { return name.empty(); });
    return names;
}

std::vector<std::string> MatchPointRow::shownCellNames(const Match& match, std::string_view team) {
    std::vector<std::string> names = cellNames(match, team);
    // An empty list must return here even when the match has sets, because the step back from the
    // end below counts on one cell for each set.
    if (names.empty() || match.sets.size() <= MAX_SETS_SHOWN) {
        return names;
    }
    // The sets are the last cells; the winner's mark and the summary stand before them.
    const auto firstSet = names.end() - static_cast<std::ptrdiff_t>(match.sets.size());
    // The earliest sets go, so the latest MAX_SETS_SHOWN remain; the summary still counts them
    // all.
    names.erase(firstSet,
                firstSet + static_cast<std::ptrdiff_t>(match.sets.size() - MAX_SETS_SHOWN));
    return names;
}

void MatchPointRow::rebuildCells() {
    removeChildren(true);
    if (!mMatch) {
        return;
    }
    for (const std::string& name : shownCellNames(*mMatch, mTeam)) {
        // A name without a picture becomes a text cell, except the winner's mark, which has no
        // text to show and is left out.
        if (auto texture = Assets::getTexture(name)) {
            auto cell = std::make_unique<kit::Image>(std::move(texture));
            cell->setTouchable(false);
            addChild(std::move(cell));
        } else if (name != CELL_WINNER) {
            addChild(textCell(name));
        }
    }
}

// The cells are rebuilt before the base class draws, so that its layout works on the new ones.
void MatchPointRow::draw() {
    if (isInvalid(INVALIDATION_FLAG_DATA)) {
        rebuildCells();
    }
    kit::LayoutGroup::draw();
}

}  // namespace app
