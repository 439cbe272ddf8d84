#pragma once

#include <array>
#include <optional>
#include <string>

#include "controls/AutoSizingControl.h"

namespace kit {
class Quad;
class TextBlockTextRenderer;
}  // namespace kit

namespace app {

// One row of a player's statistics table: a label on the left, the career figure right-aligned
// in the middle and this year's figure right-aligned at the right edge. Header rows have a
// grey background; every row ends in a grey line.
class PlayerStatsRow : public AutoSizingControl {
public:
    static constexpr int COLUMNS = 3;
    static constexpr double PADDING = 12;
    static constexpr double COLUMN_2_END = 0.66;
    // Phones held sideways have room for a wider label column.
    static constexpr double COLUMN_2_END_SIDEWAYS = 0.715;
    static constexpr double SEPARATOR_HEIGHT = 1;
    // A count of nothing reads better as a dash outside the headers.
    static constexpr const char* ZERO = "0";
    static constexpr const char* DASH = "-";

    PlayerStatsRow(std::optional<std::string> txt1, std::optional<std::string> txt2,
                   std::optional<std::string> txt3, bool isHeader = false);

    bool isHeader() const { return mIsHeader; }
    // What column `index` (0 to 2) shows.
    const std::string& shownText(int index) const;
    kit::TextBlockTextRenderer* column(int index) const;
    kit::Quad* background() const { return mBackground; }
    kit::Quad* separator() const { return mSeparator; }
    // Where column 2 ends, as a share of the row's width.
    double column2End() const;

protected:
    void initialize() override;
    void draw() override;
    void measure(bool needsWidth, bool needsHeight) override;
    // One line to read, label and figures together ("Country, Sweden").
    void describeAccessible(kit::access::AccessibleDescription& description) const override;

private:
    // Where column 2 ends in a row of that width.
    double column2Right(double rowWidth) const;
    // Column 1 wraps within what the other columns leave it.
    double column1WrapWidth(double rowWidth) const;
    double columnWrapWidth(int index, double rowWidth) const;
    void fitColumn(int index, double wrapWidth);
    static bool largerText();
    void layoutColumns();

    std::array<std::string, COLUMNS> mTexts;
    bool mIsHeader;
    std::array<kit::TextBlockTextRenderer*, COLUMNS> mColumns{};
    kit::Quad* mBackground = nullptr;
    kit::Quad* mSeparator = nullptr;
};

}  // namespace app
