/*
 * Shows the model's messages as a row of text fields over one button and moves the row when it is
 * too long to stand still. New pieces enter through onPieces(), which first compares them with the
 * old ones for the announcement, then stores them and refreshes the fields. draw() announces what
 * is waiting, sizes the strip and lets layoutFields() place the fields and decide whether the
 * clock runs; from then on advanceTime() moves them. Until the first pieces arrive, a loading text
 * takes their place.
 */
#include "views/controls/Newsticker.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "AppTheme.h"
#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/TextFieldTextRenderer.h"
#include "kit/access/Accessibility.h"
#include "kit/access/Accessible.h"
#include "managers/Assets.h"
#include "managers/FanSwitches.h"
#include "managers/Locale.h"
#include "managers/Navigation.h"
#include "models/MenuModel.h"
#include "models/NewstickerModel.h"
#include "tools/AccessibleNames.h"

namespace app {

Newsticker::Newsticker(Navigation& navigation) : mNavigation(navigation) {
    auto& model = NewstickerModel::instance();
    // The listener stands before refreshing starts, so the first result cannot go unheard. Pieces
    // that come before initialize() wait in mPieces.
    mComplete =
        model.onComplete([this](const NewstickerModel::Pieces& pieces) { onPieces(pieces); });
    model.startAutoRefresh();
    // A polite live region, read as one line of messages; a press opens what they link to.
    accessible().setRole(kit::access::AccessibleRole::Status);
    accessible().setLive(kit::access::LivePoliteness::Polite);
    accessible().setReadAsOne(true);
    accessible().setPressAction([this] { onTap(); });
}

Newsticker::~Newsticker() = default;

void Newsticker::dispose() {
    mClock.withdraw();
    mComplete.disconnect();
    mTap.disconnect();
    AutoSizingControl::dispose();
}

void Newsticker::initialize() {
    auto button = std::make_unique<kit::Button>();
    button->setStyleName(AppTheme::STYLE_NEWSTICKER_BUTTON);
    mButton = addChild(std::move(button));
    mTap =
        mButton->addEventListener(kit::Button::EVENT_TRIGGERED, [this](kit::Event&) { onTap(); });
    setVisible(!FanSwitches::instance().spoilerSafe());
    mSwitchesChange =
        FanSwitches::instance().addEventListener(FanSwitches::EVENT_CHANGE, [this](kit::Event&) {
            setVisible(!FanSwitches::instance().spoilerSafe());
            // Hiding changes the measured height to 0, so the strip has to be sized again; the
            // layout that follows also stops or restarts the clock.
            invalidate(INVALIDATION_FLAG_SIZE);
        });
    auto line = std::make_unique<kit::Image>(Assets::getTexture(AppTheme::ASSET_FADED_LINE));
    line->setTouchable(false);
    mLine = addChild(std::move(line));
    showPieces();
}

void Newsticker::onPieces(const std::vector<std::string>& pieces) {
    if (mPieces && *mPieces == pieces) {
        return;  // the same messages again: the running strip is left as it is
    }
    // Must run before mPieces is overwritten: compared with itself, no piece would be new.
    tellNewMessage(pieces);
    mPieces = pieces;
    // There are no fields to fill before initialization; initialize() calls showPieces() itself.
    if (isInitialized()) {
        showPieces();
    }
}

namespace {

// A piece without its markup (the separator comes coloured).
std::string plainText(const std::string& piece) {
    // Drops the angle brackets and what stands between them: "<b>+</b>" becomes "+". Entities are
    // left as they are.
    std::string out;
    bool inTag = false;
    for (char c : piece) {
        if (c == '<' || c == '>') {
            inTag = c == '<';
            continue;
        }
        if (!inTag) {
            out += c;
        }
    }
    return out;
}

}  // namespace

void Newsticker::tellNewMessage(const std::vector<std::string>& pieces) {
    const std::string separator = Locale::getString("newsticker_separator");
    std::vector<std::string> messages;
    std::string fresh;
    for (const auto& piece : pieces) {
        // Separators are neither read out nor taken for a new message.
        if (plainText(piece) == separator) {
            continue;
        }
        messages.push_back(piece);
        // The first messages are there to be read, not told: only a change is news.
        const bool known =
            !mPieces || std::find(mPieces->begin(), mPieces->end(), piece) != mPieces->end();
        // Keeps the first unknown piece only: after A, B the set C, A, D yields C.
        if (!known && fresh.empty()) {
            fresh = piece;
        }
    }
    accessible().setName(AccessibleNames::join(messages));
    // Told once the strip stands on the stage; the live region's rule lets one message
    // through in 15 s: the first new one.
    mUntold = fresh;
    invalidate(INVALIDATION_FLAG_DATA);
}

void Newsticker::showPieces() {
    // Declared out here because `texts` only points at it and is read until the end of the method.
    std::string loading;
    std::span<const std::string> texts;
    if (mPieces) {
        texts = *mPieces;
    } else {
        loading = Locale::getString("newsticker_loading");
        texts = {&loading, 1};
    }
    // The fields there are take the new texts (a text that stays is not laid out again); only
    // a longer set of pieces makes fields, a shorter one disposes of the rest.
    while (mFields.size() > texts.size()) {
        // The `true` disposes of the field, so its pointer has to leave mFields right after.
        removeChild(mFields.back(), true);
        mFields.pop_back();
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i == mFields.size()) {
            auto field = std::make_unique<kit::TextFieldTextRenderer>();
            field->setStyleName(AppTheme::STYLE_NEWSTICKER_TEXT);
            field->setIsHtmlText(true);
            // Fields let touches through, so a tap on the text still reaches the button.
            field->setTouchable(false);
            mFields.push_back(addChild(std::move(field)));
        }
        mFields[i]->setText(texts[i]);
    }
    invalidate(INVALIDATION_FLAG_DATA | INVALIDATION_FLAG_SIZE);
}

void Newsticker::measure(bool needsWidth, bool needsHeight) {
    double width = 0;
    double height = 0;
    for (std::size_t i = 0; i < mFields.size(); ++i) {
        // A field's size is known only once it is validated. The gap goes between fields, not
        // around them: widths 100, 50 and 80 make 230 + 2 * 12 = 254.
        mFields[i]->validate();
        width += mFields[i]->width() + (i > 0 ? GAP : 0);
        height = std::max(height, mFields[i]->height());
    }
    if (needsWidth) {
        mMeasuredWidth = width;
    }
    if (needsHeight) {
        mMeasuredHeight = visible() ? height + 2 * GAP : 0;
    }
}

void Newsticker::draw() {
    if (!mUntold.empty()) {
        // The exchange empties mUntold, so later draws do not repeat the message.
        kit::access::Accessibility::announceFrom(*this, std::exchange(mUntold, {}));
    }
    const bool sized = autoSizeIfNeeded();
    if (sized || isInvalid(INVALIDATION_FLAG_SIZE) || isInvalid(INVALIDATION_FLAG_DATA)) {
        layoutFields();
    }
}

void Newsticker::layoutFields() {
    setClipRect(kit::Rectangle{0, 0, width(), height()});
    mLine->setSize(width(), 1);
    mLine->setPosition(0, height() - 1);
    mButton->setSize(width(), height());
    // Every layout starts with the clock stopped; it is added again below only if the row has to
    // move.
    mClock.withdraw();
    if (!visible()) {
        return;  // a hidden strip does not run
    }
    double total = 0;
    for (std::size_t i = 0; i < mFields.size(); ++i) {
        mFields[i]->validate();
        total += mFields[i]->width() + (i > 0 ? GAP : 0);
    }
    // In a strip 320 wide, a row of 254 starts at floor(66 / 2) = 33, and one of 400 starts at 12
    // and runs out on the right.
    double position = total > width() ? GAP : std::floor((width() - total) / 2);
    for (auto* field : mFields) {
        field->setPosition(position, std::floor((height() - field->height()) / 2));
        position += field->width() + GAP;
    }
    // `position` now includes a gap after the last field, so the row runs as soon as less than
    // that gap is left on the right: 33 + 254 + 12 = 299 stands still in 320, 12 + 400 + 12 = 424
    // runs.
    if (position > width()) {
        mClock.add(*this, *this);
    }
}

void Newsticker::advanceTime(double) {
    if (!visible()) {
        return;
    }
    // The step is SPEED per call, whatever time has passed. All fields move first, so that
    // `rightmost` is the true end of the row before any field is sent back behind it.
    double rightmost = 0;
    for (auto* field : mFields) {
        field->setX(field->x() - SPEED);
        rightmost = std::max(rightmost, field->x() + field->width());
    }
    for (auto* field : mFields) {
        if (field->x() + field->width() <= 0) {
            // A field gone on the left queues behind the last one, but never inside the visible
            // strip: at width 320 a row ending at 400 puts it at 412, one ending at 250 puts it at
            // 320. Updating `rightmost` keeps a second field leaving in the same step from landing
            // on the first.
            field->setX(std::max(rightmost + GAP, width()));
            rightmost = std::max(rightmost, field->x() + field->width());
        }
    }
}

void Newsticker::onTap() {
    // The link is looked up at the moment of the tap; an id without a menu item does nothing.
    auto item = MenuModel::instance().getById(NewstickerModel::instance().linkedId());
    if (item) {
        mNavigation.openMenuItem(item);
    }
}

}  // namespace app
