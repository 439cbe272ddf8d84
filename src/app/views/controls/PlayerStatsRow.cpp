/*
 * Lays out three texts in a row, with the second and third aligned by their right ends and the
 * first wrapping in what they leave. The texts are fixed in the constructor; initialize() makes
 * and styles the columns, which measure() and layoutColumns() then rely on. Both take their widths
 * from column1WrapWidth() and columnWrapWidth(), so the measured height agrees with the lines
 * actually laid out. A row given no width measures itself with every text unwrapped.
 */
#include "views/controls/PlayerStatsRow.h"

#include <algorithm>
#include <cmath>

#include "AppTheme.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "kit/TextBlockTextRenderer.h"
#include "kit/access/AccessibleDescription.h"
#include "managers/Environment.h"
#include "tools/AccessibleNames.h"

namespace app {

namespace {

// Column 1 keeps at least this share of the row, however wide the figures beside it are.
constexpr double MIN_COLUMN_1_SHARE = 0.15;

// A missing text becomes empty, which the layout treats as an absent column. The match is exact:
// "0" turns into a dash, "0.0" does not, and a header keeps its "0".
std::string shown(const std::optional<std::string>& text, bool isHeader) {
    if (!text) {
        return {};
    }
    if (!isHeader && *text == PlayerStatsRow::ZERO) {
        return PlayerStatsRow::DASH;
    }
    return *text;
}

}  // namespace

PlayerStatsRow::PlayerStatsRow(std::optional<std::string> txt1, std::optional<std::string> txt2,
                               std::optional<std::string> txt3, bool isHeader)
    : mTexts{shown(txt1, isHeader), shown(txt2, isHeader), shown(txt3, isHeader)},
      mIsHeader(isHeader) {}

const std::string& PlayerStatsRow::shownText(int index) const {
    // An index outside 0 to 2 throws std::out_of_range; a negative one turns into a huge number in
    // the cast and throws as well.
    return mTexts.at(static_cast<std::size_t>(index));
}

kit::TextBlockTextRenderer* PlayerStatsRow::column(int index) const {
    // Null until initialize() has made the columns.
    return mColumns.at(static_cast<std::size_t>(index));
}

double PlayerStatsRow::column2End() const {
    const kit::Stage* s = stage();
    // Off the stage the orientation is unknown, and the upright share applies.
    const bool sideways = s && s->stageWidth() > s->stageHeight();
    return !Environment::isTablet() && sideways ? COLUMN_2_END_SIDEWAYS : COLUMN_2_END;
}

void PlayerStatsRow::initialize() {
    auto background = std::make_unique<kit::Quad>(0, 0, AppTheme::COLOR_SECONDARY);
    background->setVisible(mIsHeader);
    background->setTouchable(false);
    mBackground = addChild(std::move(background));
    auto separator = std::make_unique<kit::Quad>(0, SEPARATOR_HEIGHT, AppTheme::COLOR_SECONDARY);
    separator->setTouchable(false);
    mSeparator = addChild(std::move(separator));

    const char* style =
        Environment::isTablet() ? AppTheme::STYLE_TEXT_MEDIUM : AppTheme::STYLE_TEXT_SMALL;
    for (std::size_t i = 0; i < mColumns.size(); ++i) {
        auto text = std::make_unique<kit::TextBlockTextRenderer>();
        text->setStyleName(style);
        text->setText(mTexts[i]);
        // Column 1 may wrap at any text size, the figures only when the text is enlarged.
        text->setWordWrap(i == 0 || largerText());
        text->setTouchable(false);
        mColumns[i] = addChild(std::move(text));
        // Styled now, so that the row can measure its texts in its own pass.
        mColumns[i]->validate();
    }
}

double PlayerStatsRow::column2Right(double rowWidth) const {
    const double right = rowWidth * column2End();
    if (mTexts[2].empty()) {
        return right;
    }
    // Figures too wide for their places (twenty digits twice) would overlap; column 2 then
    // gives way to the left.
    return std::min(right, rowWidth - PADDING - mColumns[2]->measureText().x - PADDING);
}

double PlayerStatsRow::column1WrapWidth(double rowWidth) const {
    // `right` is the furthest point column 1 may reach. In a row of 320 with figures 60 and 40
    // wide, column 2 limits it to 211.2 - 60 - 12 = 139.2 and column 3 to 256. The smaller counts,
    // and taking off the left padding leaves a width of 127.2, well above the minimum of 48.
    double right = rowWidth - PADDING;
    if (!mTexts[1].empty()) {
        right = std::min(right, column2Right(rowWidth) - mColumns[1]->measureText().x - PADDING);
    }
    if (!mTexts[2].empty()) {
        right = std::min(right, rowWidth - PADDING - mColumns[2]->measureText().x - PADDING);
    }
    return std::max(right - PADDING, rowWidth * MIN_COLUMN_1_SHARE);
}

bool PlayerStatsRow::largerText() {
    return Environment::textScale() > Environment::MIN_TEXT_SCALE;
}

// At the standard text size columns 2 and 3 stay on one line each. Larger text can make one
// reach into column 1; it then wraps between column 1 (and column 2, for column 3) and its own
// end. 0: it keeps one line.
double PlayerStatsRow::columnWrapWidth(int index, double rowWidth) const {
    const auto i = static_cast<std::size_t>(index);
    if (!largerText() || mTexts[i].empty()) {
        return 0;
    }
    // Column 1 counts with the room it really takes, wrapped or not. Take a row of 320 and texts
    // 90, 150 and 50 wide: column 1 is held to 48, so column 2 may start at 72. On one line it
    // would start at 211.2 - 150 = 61.2, so it wraps at 139.2. Column 3 may start at 234 and would
    // start at 258, so it keeps one line.
    const double first = std::min(mColumns[0]->measureText().x, column1WrapWidth(rowWidth));
    double left = PADDING + first + PADDING;
    double right = rowWidth - PADDING;
    if (index == 1) {
        right = column2Right(rowWidth);
    } else if (!mTexts[1].empty()) {
        left += mColumns[1]->measureText().x + PADDING;
    }
    if (right - mColumns[i]->measureText().x >= left) {
        return 0;
    }
    // At least 1, because 0 would tell the caller not to wrap.
    return std::max(1.0, right - left);
}

void PlayerStatsRow::measure(bool needsWidth, bool needsHeight) {
    if (needsWidth) {
        double sum = 0;
        for (const auto* text : mColumns) {
            sum += text->measureText().x;
        }
        mMeasuredWidth = sum + 2 * PADDING;
    }
    if (needsHeight) {
        // A row that finds its own width wraps nothing, hence the zeros below; with a given width
        // each column is measured at the width it will be laid out in.
        const double rowWidth = needsWidth ? mMeasuredWidth : explicitWidth();
        double tallest = mColumns[0]->measureText(needsWidth ? 0 : column1WrapWidth(rowWidth)).y;
        const double second = needsWidth ? 0 : columnWrapWidth(1, rowWidth);
        const double third = needsWidth ? 0 : columnWrapWidth(2, rowWidth);
        tallest = std::max(
            {tallest, mColumns[1]->measureText(second).y, mColumns[2]->measureText(third).y});
        mMeasuredHeight = tallest + 2 * PADDING;
    }
}

void PlayerStatsRow::draw() {
    const bool resized = autoSizeIfNeeded();
    if (resized || isInvalid(INVALIDATION_FLAG_SIZE | INVALIDATION_FLAG_DATA)) {
        layoutColumns();
    }
}

void PlayerStatsRow::fitColumn(int index, double wrapWidth) {
    // At the standard size the figures' widths are never set, so there is nothing to undo.
    if (!largerText()) {
        return;
    }
    auto* text = mColumns[static_cast<std::size_t>(index)];
    if (wrapWidth > 0) {
        // A NaN explicit width means none was set. Resetting matters when an earlier, narrower
        // pass wrapped the column and it now fits on one line.
        text->setWidth(wrapWidth);
    } else if (!std::isnan(text->explicitWidth())) {
        text->resetWidth();
    }
}

void PlayerStatsRow::layoutColumns() {
    const double w = width();
    const double h = height();
    mBackground->setSize(w, h);
    mSeparator->setSize(w, SEPARATOR_HEIGHT);
    mSeparator->setPosition(0, h - SEPARATOR_HEIGHT);

    // Measured before any column is laid out: measuring lays a column's text out anew.
    const bool measuredItself = std::isnan(explicitWidth());
    const double secondWrap = measuredItself ? 0 : columnWrapWidth(1, w);
    const double thirdWrap = measuredItself ? 0 : columnWrapWidth(2, w);
    if (largerText()) {
        // Measuring has disturbed the columns' own layout, so each is marked to be laid out again
        // by its validate() below.
        for (auto* column : mColumns) {
            column->invalidate(INVALIDATION_FLAG_SIZE);
        }
    }
    auto* first = mColumns[0];
    // A row that measured itself is as wide as its texts unwrapped.
    first->setWidth(std::isnan(explicitWidth()) ? first->measureText().x : column1WrapWidth(w));
    first->setPosition(PADDING, PADDING);
    first->validate();

    auto* second = mColumns[1];
    fitColumn(1, secondWrap);
    // Validated before it is placed: the right end is fixed, so the left position depends on the
    // final width. The same goes for column 3.
    second->validate();
    second->setPosition(column2Right(w) - second->width(), PADDING);

    auto* third = mColumns[2];
    fitColumn(2, thirdWrap);
    third->validate();
    third->setPosition(w - PADDING - third->width(), PADDING);
}

void PlayerStatsRow::describeAccessible(kit::access::AccessibleDescription& description) const {
    // A table's header row heads the rows below it.
    description.role =
        mIsHeader ? kit::access::AccessibleRole::Heading : kit::access::AccessibleRole::StaticText;
    description.readAsOne = true;
    // Built from the shown texts, so the name has the dash where the row shows one. A row with
    // nothing to read is hidden from screen readers.
    description.name = AccessibleNames::join({shownText(0), shownText(1), shownText(2)});
    description.hidden = description.name.empty();
}

}  // namespace app
