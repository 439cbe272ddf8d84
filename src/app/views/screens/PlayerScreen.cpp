/*
 * Builds the controls of a player's profile once in initialize and fills them in draw. setPlayer
 * only stores the player and flags the data; showPlayer then sets the portrait, text, table, star
 * and match line. Later changes of the favourites, the scores or the fan switches arrive as events
 * and refresh just the star or the match line. The places and widths of portrait, star and text
 * depend on the size alone and are set by layoutVita.
 */
#include "views/screens/PlayerScreen.h"

#include <algorithm>
#include <array>

#include "AppTheme.h"
#include "controls/LocalImageLoader.h"
#include "kit/AnchorLayout.h"
#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/Label.h"
#include "kit/LayoutGroup.h"
#include "kit/ScrollContainer.h"
#include "kit/Stage.h"
#include "kit/TextBlockTextRenderer.h"
#include "kit/VerticalLayout.h"
#include "managers/Assets.h"
#include "managers/Environment.h"
#include "managers/FanSwitches.h"
#include "managers/Favourites.h"
#include "managers/Locale.h"
#include "models/ScheduleModel.h"
#include "tools/MatchDescription.h"
#include "tools/setAnchorLayoutData.h"
#include "views/controls/PlayerStatsRow.h"
#include "views/screens/ScreenProperty.h"

namespace app {

namespace {

using kit::AnchorLayoutData;

// The texts of one table line before they move into a PlayerStatsRow; an empty optional means that
// the column has no text.
struct RowTexts {
    std::optional<std::string> column1;
    std::optional<std::string> column2;
    std::optional<std::string> column3;
    bool isHeader = false;
};

std::string label(const char* key) {
    return Locale::getString(key);
}

std::string number(std::int32_t value) {
    return std::to_string(value);
}

// A best rank with the date it was reached in brackets; a rank of 0 stays "0".
std::string rankWithDate(std::int32_t rank, const std::optional<std::string>& date) {
    // Rank 12 reached on "May 2010" gives "12 (May 2010)".
    return number(rank) + " (" + date.value_or("") + ")";
}

// Builds the whole table in the order it appears on the screen. Personal data and rankings leave
// the second column empty and put their value in the third; the career lines use the second for
// the total and the third for the year.
std::vector<RowTexts> statsTable(const Player& p) {
    using O = std::optional<std::string>;
    const O none;
    auto row = [](O c1, O c2, O c3) {
        return RowTexts{std::move(c1), std::move(c2), std::move(c3)};
    };
    auto header = [](O c1, O c2, O c3) {
        return RowTexts{std::move(c1), std::move(c2), std::move(c3), true};
    };
    // Numbers are turned into text even when they are 0, while a missing text stays an empty
    // optional. Grand slam titles come without a figure for the year, so a dash fills that column.
    return {
        header(label("label_stats_vita"), none, none),
        row(label("label_stats_country"), none, p.countryLong),
        row(label("label_stats_birthdate"), none, p.birthdate),
        row(label("label_stats_birthplace"), none, p.birthplace),
        row(label("label_stats_residence"), none, p.residence),
        row(label("label_stats_height"), none, p.height),
        row(label("label_stats_weight"), none, p.weight),
        row(label("label_stats_turned_pro"), none, number(p.turnedPro)),
        row(label("label_stats_playhand"), none, p.playhand),
        header(label("label_stats_ranking"), none, none),
        row(label("label_stats_present_single_rank"), none, number(p.presentSingleRank)),
        row(label("label_stats_best_single_rank"), none,
            rankWithDate(p.bestSingleRank, p.bestSingleRankDate)),
        row(label("label_stats_present_double_rank"), none, number(p.presentDoubleRank)),
        row(label("label_stats_best_double_rank"), none,
            rankWithDate(p.bestDoubleRank, p.bestDoubleRankDate)),
        header(none, label("label_stats_total"), label("label_stats_year")),
        row(label("label_stats_wta_single_titles"), number(p.wtaSingleTitles),
            number(p.yearWtaSingleTitles)),
        row(label("label_stats_wta_double_titles"), number(p.wtaDoubleTitles),
            number(p.yearWtaDoubleTitles)),
        row(label("label_stats_won_single_matches"), number(p.singleMatchesWon),
            number(p.yearSingleMatchesWon)),
        row(label("label_stats_lost_single_matches"), number(p.singleMatchesLost),
            number(p.yearSingleMatchesLost)),
        row(label("label_stats_won_double_matches"), number(p.doubleMatchesWon),
            number(p.yearDoubleMatchesWon)),
        row(label("label_stats_lost_double_matches"), number(p.doubleMatchesLost),
            number(p.yearDoubleMatchesLost)),
        row(label("label_stats_prize_money"), p.prizeMoney, p.yearPrizeMoney),
        row(label("label_stats_grandslam_titles"), number(p.grandSlamTitles),
            std::string(PlayerStatsRow::DASH)),
    };
}

}  // namespace

void PlayerScreen::setPlayer(PlayerPtr player) {
    // The comparison is between pointers: another object with the same contents still causes a
    // redraw.
    if (player == mPlayer) {
        return;
    }
    mPlayer = std::move(player);
    invalidate(INVALIDATION_FLAG_DATA);
}

std::optional<std::string> PlayerScreen::getHeaderTitle() const {
    // Without a player there is no name to show, so the header gets no title.
    if (!mPlayer) {
        return std::nullopt;
    }
    return mPlayer->forename.value_or("") + " " + mPlayer->surname.value_or("");
}

void PlayerScreen::applyProperties(const kit::Properties& properties) {
    BaseScreen::applyProperties(properties);
    if (const auto* player = kit::property(properties, ScreenProperty::PLAYER)) {
        setPlayer(*player);
    }
}

void PlayerScreen::initialize() {
    BaseScreen::initialize();
    const double gap = AppTheme::GAP_LARGE();
    mContainer = addVerticalScrollContainer();

    auto vita = std::make_unique<kit::LayoutGroup>();
    vita->setLayout(std::make_unique<kit::AnchorLayout>());
    // The values stand for top, right, bottom and left. The unset bottom lets the group grow with
    // the wrapped text, and the controls anchored below it move along.
    setAnchorLayoutData(*vita, gap, gap, AnchorLayoutData::UNSET, gap);
    mVita = mContainer->addChild(std::move(vita));

    auto portrait = std::make_unique<LocalImageLoader>();
    portrait->setScaleMode(kit::ImageLoader::ScaleMode::FitInside);
    mPortrait = mVita->addChild(std::move(portrait));

    auto star = std::make_unique<kit::Button>();
    star->setStyleName(AppTheme::STYLE_FAVOURITE_BUTTON);
    star->setDefaultIcon(std::make_unique<kit::Image>(Assets::getTexture(STAR_OFF)));
    mStar = mVita->addChild(std::move(star));
    mStarTriggered = mStar->addEventListener(kit::Button::EVENT_TRIGGERED,
                                             [this](kit::Event&) { toggleFavourite(); });
    // The star listens to the favourites themselves, so it also follows a change made on another
    // screen.
    mFavouritesChange = Favourites::instance().addEventListener(
        Favourites::EVENT_CHANGE, [this](kit::Event&) { showFavourite(); });

    auto text = std::make_unique<kit::Label>();
    text->setStyleName(AppTheme::STYLE_TEXT_MEDIUM);
    text->setWordWrap(true);
    mFreeText = mVita->addChild(std::move(text));

    auto line = std::make_unique<kit::Button>();
    line->setStyleName(AppTheme::STYLE_LINK_BUTTON);
    // The label gets a renderer with word wrap, so that a long match text can run over several
    // lines.
    line->setLabelFactory([] {
        auto renderer = std::make_unique<kit::TextBlockTextRenderer>();
        renderer->setWordWrap(true);
        return renderer;
    });
    // Hidden and out of the layout until showMatch finds a match, so the empty line takes no room.
    line->setVisible(false);
    line->setIncludeInLayout(false);
    setAnchorLayoutData(*line, AppTheme::GAP_SMALL, gap, AnchorLayoutData::UNSET, gap);
    // The top distance counts from the lower edge of the vita group, not from the top of the
    // container.
    static_cast<AnchorLayoutData*>(line->layoutData())->setTopAnchorDisplayObject(mVita);
    mMatchLine = mContainer->addChild(std::move(line));
    mMatchTriggered =
        mMatchLine->addEventListener(kit::Button::EVENT_TRIGGERED, [this](kit::Event&) {
            // The handler reads the match at the time of the tap, since showMatch may have
            // replaced or cleared it after the line was built.
            if (mMatch) {
                openScoresOn(mMatch->sequenceId);
            }
        });
    // New scores can bring a match, change it or end it, so the line is worked out again each time
    // they are complete.
    mScoresComplete =
        ScheduleModel::instance().onComplete([this](const SchedulePtr&) { showMatch(); });
    mSwitchesChange = FanSwitches::instance().addEventListener(
        FanSwitches::EVENT_CHANGE, [this](kit::Event&) { showMatch(); });

    auto stats = std::make_unique<kit::LayoutGroup>();
    auto layout = std::make_unique<kit::VerticalLayout>();
    layout->setHorizontalAlign(kit::HorizontalAlign::Justify);
    layout->setPadding(gap);
    stats->setLayout(std::move(layout));
    setAnchorLayoutData(*stats, 0, 0, AnchorLayoutData::UNSET, 0);
    // This is the starting place without a match line; showMatch moves the anchor between the vita
    // group and the line.
    static_cast<AnchorLayoutData*>(stats->layoutData())->setTopAnchorDisplayObject(mVita);
    mStats = mContainer->addChild(std::move(stats));
}

void PlayerScreen::draw() {
    // The data may be flagged before a player is set; the check keeps showPlayer from being called
    // without one.
    if (isInvalid(INVALIDATION_FLAG_DATA) && mPlayer) {
        showPlayer(*mPlayer);
    }
    // A new player alone does not move the portrait, star or text, so their layout is redone only
    // for a new size.
    if (isInvalid(INVALIDATION_FLAG_SIZE)) {
        layoutVita();
    }
    BaseScreen::draw();
}

void PlayerScreen::showPlayer(const Player& player) {
    if (player.imageUrl && !player.imageUrl->empty()) {
        mPortrait->setSource(*player.imageUrl);
    } else {
        // Without this the portrait of the player shown before would remain.
        mPortrait->clearSource();
    }
    mFreeText->setText(player.privateInsights.value_or(""));
    rebuildRows(player);
    showFavourite();
    showMatch();
}

// Finds the player's match in the latest schedule and shows or hides the line for it. It runs from
// showPlayer and from the score and switch events, so it must also cope with no player being set;
// the key is then empty.
void PlayerScreen::showMatch() {
    const std::string key = mPlayer ? Favourites::keyOf(*mPlayer) : std::string{};
    mMatch = PlayerMatchFinder::findAsOfNow(ScheduleModel::instance().schedule(), key);
    // A tap opens the scores by sequenceId, so a match without one is not offered.
    const bool shown = mMatch && !mMatch->sequenceId.empty();
    if (shown) {
        // The words for the match replace {match} in the localized text: "Now: {match}" becomes
        // "Now: " followed by those words.
        mMatchLine->setLabel(
            MatchDescription::fill(Locale::getString(LABEL_MATCH),
                                   {{"{match}", PlayerMatchFinder::wordsNow(mMatch, key)}}));
    }
    mMatchLine->setVisible(shown);
    mMatchLine->setIncludeInLayout(shown);
    // The table stays right below the text while there is no match to tell.
    static_cast<AnchorLayoutData*>(mStats->layoutData())
        ->setTopAnchorDisplayObject(shown ? static_cast<kit::DisplayObject*>(mMatchLine) : mVita);
}

void PlayerScreen::toggleFavourite() {
    if (!mPlayer) {
        return;
    }
    auto& favourites = Favourites::instance();
    // The limit applies to adding only; a player already followed can be removed even when the
    // list is full.
    if (!favourites.contains(*mPlayer) && favourites.isFull()) {
        if (auto* dialogs = Environment::platform().dialogs) {
            dialogs->showToast(Locale::getString(LABEL_FAVOURITES_FULL));
        }
        return;
    }
    // The star is not touched here: the change event of the favourites leads to showFavourite.
    favourites.toggle(*mPlayer);
}

void PlayerScreen::showFavourite() {
    const bool followed = mPlayer && Favourites::instance().contains(*mPlayer);
    // A player with an empty key cannot be told apart in the favourites, so she gets no star. The
    // null test comes first because keyOf needs a player.
    mStar->setVisible(mPlayer && !Favourites::keyOf(*mPlayer).empty());
    mStar->setDefaultIcon(
        std::make_unique<kit::Image>(Assets::getTexture(followed ? STAR_ON : STAR_OFF)));
    // The name tells what a tap will do: a followed player gets the remove label, another one the
    // add label.
    mStar->setName(Locale::getString(followed ? LABEL_FOLLOWING : LABEL_FOLLOW));
}

void PlayerScreen::rebuildRows(const Player& player) {
    // The stats group owns the rows and mRows only points to them, so the pointers are cleared
    // right after the rows are removed and before new ones are added.
    for (auto* row : mRows) {
        mStats->removeChild(row, true);
    }
    mRows.clear();
    // The table lives until the loop ends and is used once, so its texts can be moved into the
    // rows.
    for (auto& texts : statsTable(player)) {
        mRows.push_back(mStats->addChild(
            std::make_unique<PlayerStatsRow>(std::move(texts.column1), std::move(texts.column2),
                                             std::move(texts.column3), texts.isHeader)));
    }
}

// Arranges the vita group for a wide or a narrow stage. Each branch sets the anchors it needs and
// clears those of the other, because the screen may change from one to the other while it is open.
void PlayerScreen::layoutVita() {
    const kit::Stage* s = stage();
    // The stage decides where there is one, else the screen's own size. 1024 by 768 is wide; equal
    // sides count as narrow.
    const bool wide = s ? s->stageWidth() > s->stageHeight() : width() > height();
    // Keeps the width from going negative before the screen has a real size: a width of 0 with a
    // gap of 20 gives 0, not -40.
    const double vitaWidth = std::max(0.0, width() - 2 * AppTheme::GAP_LARGE());
    constexpr double UNSET = AnchorLayoutData::UNSET;
    // The text gets its width here rather than from the anchors, so that it is measured
    // wrapped from the start and the vita group is as tall as the wrapped text.
    // The star stands beside the portrait: below it when the text is beside it, else at its
    // right; it never lies over the text.
    if (wide) {
        mPortrait->setWidth(WIDE_PORTRAIT_WIDTH);
        setAnchorLayoutData(*mPortrait, 0, UNSET, UNSET, 0);
        setAnchorLayoutData(*mStar, STAR_GAP, UNSET, UNSET, 0);
        auto* star = static_cast<AnchorLayoutData*>(mStar->layoutData());
        star->setLeftAnchorDisplayObject(nullptr);
        star->setTopAnchorDisplayObject(mPortrait);
        setAnchorLayoutData(*mFreeText, 0, UNSET, UNSET, VIEW_GAP);
        auto* data = static_cast<AnchorLayoutData*>(mFreeText->layoutData());
        data->setTopAnchorDisplayObject(nullptr);
        data->setLeftAnchorDisplayObject(mPortrait);
        // The text gets what the portrait and the gap leave over: 600 - 150 - 18 = 432.
        mFreeText->setWidth(std::max(0.0, vitaWidth - WIDE_PORTRAIT_WIDTH - VIEW_GAP));
        return;
    }
    mPortrait->setWidth(PORTRAIT_WIDTH);
    setAnchorLayoutData(*mPortrait, 0, UNSET, UNSET, UNSET, 0);
    setAnchorLayoutData(*mStar, 0, UNSET, UNSET, STAR_GAP);
    auto* star = static_cast<AnchorLayoutData*>(mStar->layoutData());
    star->setTopAnchorDisplayObject(nullptr);
    star->setLeftAnchorDisplayObject(mPortrait);
    setAnchorLayoutData(*mFreeText, VIEW_GAP, UNSET, UNSET, 0);
    auto* data = static_cast<AnchorLayoutData*>(mFreeText->layoutData());
    data->setLeftAnchorDisplayObject(nullptr);
    data->setTopAnchorDisplayObject(mPortrait);
    // Below the portrait the text has the full width of the group to itself.
    mFreeText->setWidth(vitaWidth);
}

}  // namespace app
