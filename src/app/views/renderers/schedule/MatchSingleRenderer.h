#pragma once

#include "controls/TypedItemRenderer.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "controls/BaseGroupedListRenderer.h"
#include "kit/Connection.h"
#include "kit/ImageLoader.h"
#include "models/vo/Match.h"

namespace kit {
class Image;
class Spacer;
class TextBlockTextRenderer;
}  // namespace kit

namespace app {

class CountryFlag;
class LocaleDateFormat;
class MatchPointRow;

// A match of a court: its time (or that it follows the one before), single or double, each
// player's flag, name and country, and on the live-score screen each team's score cells. The
// row never selects; a tap raises "matchTap" (bubbling, the match as data) for the sheet.
// While the fan keeps results hidden, a live or finished match shows a neutral label where its
// score cells and winner mark would be, and a tap on that label shows this match's result.
class MatchSingleRenderer : public TypedItemRenderer<MatchPtr, BaseGroupedListRenderer> {
public:
    static constexpr double FLAG_SIZE = 22;
    static constexpr double FLAGS_BELOW_TIME = 18;
    static constexpr double FLAG_GAP = 12;
    static constexpr double NAMES_BESIDE_FLAG = 12;
    // The least room between the end of a name and the score cells beside it.
    static constexpr double NAMES_BEFORE_SCORES = 12;
    static constexpr float NAMES_LEADING = -5;
    static constexpr float LABEL_ALPHA = 0.5F;
    static constexpr int NARROW_NAME_LIMIT = 20;
    static constexpr int WIDE_NAME_LIMIT = 30;
    static constexpr double NARROW_STAGE_WIDTH = 320;
    static constexpr const char* FLAG_PREFIX = "flag_";
    static constexpr std::string_view EVENT_MATCH_TAP = "matchTap";
    static constexpr const char* KEY_RESULT_HIDDEN = "label_result_hidden";

    explicit MatchSingleRenderer(bool includeScores = true);
    ~MatchSingleRenderer() override;

    // Class-level values, taken from the environment and the string table on first use (and
    // again when a new device or language is set up, as tests do).
    static double HORIZONTAL_PADDING();
    static const std::string& LABEL_FOLLOWS();
    static const std::string& LABEL_SINGLE();
    static const std::string& LABEL_DOUBLE();

    // Phones shorten long names by the stage width; tablets show them whole.
    std::string trimPlayerName(const std::string& name) const;
    // The atlas flag of a country code (looked up in lower case), else its address in the
    // uploads folder.
    static kit::ImageLoader::Source getCountryFlagTexture(const std::string& country);

    bool includeScores() const { return mIncludeScores; }
    kit::TextBlockTextRenderer* timeText() const { return mTimeText; }
    kit::TextBlockTextRenderer* typeText() const { return mTypeText; }
    kit::TextBlockTextRenderer* namesText() const { return mNamesText; }
    CountryFlag* flag(std::size_t index) const { return mFlags.at(index); }
    // The mark of a favourite player at her flag (beyond what the backend describes); null
    // until a favourite is shown in that slot.
    kit::Image* favouriteMark(std::size_t index) const { return mMarks.at(index); }
    static constexpr const char* FAVOURITE_MARK = "favourite-mark";
    MatchPointRow* scoreRowA() const { return mScoreRowA; }
    MatchPointRow* scoreRowB() const { return mScoreRowB; }
    kit::TextBlockTextRenderer* hiddenResultText() const { return mHiddenText; }
    bool isResultHidden() const { return mResultHidden; }

protected:
    // How many players the row has room for, and the type label it shows.
    virtual std::size_t playerSlots() const { return 2; }
    virtual const std::string& typeLabel() const { return LABEL_SINGLE(); }
    // The flag slots the two score rows stand beside.
    virtual std::size_t scoreSlotA() const { return 0; }
    virtual std::size_t scoreSlotB() const { return 1; }
    // The space above a flag slot, from the bottom of the one before it.
    virtual double gapBeforeSlot(std::size_t slot) const;

    void initialize() override;
    void commitData() override;
    void preLayout() override;
    bool canTriggerSelection(kit::DisplayObject* target) override;
    // A tap tells the screen; the row keeps its look.
    bool selectionAfterTap() const override { return false; }
    // Read as one element, court first: its flags and score cells are not read one by one.
    void describeAccessible(kit::access::AccessibleDescription& description) const override;

private:
    std::string playerLine(const Player& player) const;
    void placeScoreRow(MatchPointRow& row, std::size_t slot, const std::array<double, 4>& flagY);
    // The names end before the score cells (or the row's padding): a longer one is cut.
    void fitNames();
    // Each name's line stands at its flag's centre, whatever the font's line pitch.
    void placeNameLines(const std::array<double, 4>& flagY);
    void showFavouriteMark(std::size_t slot, bool shown);
    void placeHiddenText(const std::array<double, 4>& flagY);
    void onTapped();
    void onTouch(kit::Event& event);

    bool mIncludeScores;
    std::size_t mShownPlayers = 0;
    std::array<std::size_t, 4> mNameLines{};  // the names text's line of each player
    kit::TextBlockTextRenderer* mTimeText = nullptr;
    kit::TextBlockTextRenderer* mTypeText = nullptr;
    kit::TextBlockTextRenderer* mNamesText = nullptr;
    std::array<CountryFlag*, 4> mFlags{};
    std::array<kit::Image*, 4> mMarks{};
    MatchPointRow* mScoreRowA = nullptr;
    MatchPointRow* mScoreRowB = nullptr;
    kit::Spacer* mBottom = nullptr;
    kit::TextBlockTextRenderer* mHiddenText = nullptr;
    bool mResultHidden = false;
    bool mTapOnHiddenText = false;
    kit::ScopedConnection mTapped;
    kit::ScopedConnection mTouchWatch;
    kit::ScopedConnection mSwitchesChange;
    kit::ScopedConnection mFavouritesChange;
};

}  // namespace app
