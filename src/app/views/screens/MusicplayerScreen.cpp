/*
 * Lays out the controls for a menu item's music stream and ties them to the app-wide player.
 * initialize() builds the controls first and starts the player second, because the player's events
 * write straight into them. From then on events drive the progress bar, the toggle and the song
 * line, while a press on the toggle goes back to the player. Two flags keep these directions
 * apart: mSettingToggle marks a change made by the code, and mHandlesToggle holds presses back
 * until a stream has started.
 */
#include "views/screens/MusicplayerScreen.h"

#include "AppTheme.h"
#include "Globals.h"
#include "controls/LocalImageLoader.h"
#include "kit/Label.h"
#include "kit/ProgressBar.h"
#include "kit/ToggleButton.h"
#include "kit/access/Accessible.h"
#include "managers/Locale.h"
#include "musicplayer/QuorvelMusicPlayer.h"
#include "tools/setAnchorLayoutData.h"

namespace app {

namespace {

// The control's bottom edge `gap` above the top of `below`.
void anchorAbove(kit::Control& control, kit::DisplayObject* below, double gap) {
    // The control must already carry anchor layout data, so setAnchorLayoutData() has to come
    // first; the cast does not check it.
    auto* data = static_cast<kit::AnchorLayoutData*>(control.layoutData());
    data->setBottom(gap);
    data->setBottomAnchorDisplayObject(below);
}

}  // namespace

// The player goes on: only the screen's subscriptions end.
void MusicplayerScreen::dispose() {
    // Assigning an empty array drops all six connections at once.
    mPlayerListeners = {};
    mToggleChange.disconnect();
    BaseScreen::dispose();
}

void MusicplayerScreen::initialize() {
    BaseScreen::initialize();
    createControls();
    startPlayer();
}

// Built from the bottom up, because each control is anchored to the one below it: the song line,
// the toggle, the progress bar and then the picture, which takes the height that is left.
void MusicplayerScreen::createControls() {
    const double gap = AppTheme::GAP_LARGE();
    const auto& item = menuItem();
    const double unset = kit::AnchorLayoutData::UNSET;

    auto info = std::make_unique<kit::Label>();
    info->setStyleName(AppTheme::STYLE_TEXT_MEDIUM);
    info->setWordWrap(true);
    info->setMinHeight(INFO_MIN_HEIGHT);
    info->setText(item ? item->title : std::string{});
    setAnchorLayoutData(*info, unset, gap, gap, gap);
    mInfo = addChild(std::move(info));

    auto toggle = std::make_unique<kit::ToggleButton>();
    toggle->setStyleName(AppTheme::STYLE_PLAYBACK_BIG_TOGGLE_BUTTON);
    toggle->setSelected(false);
    setAnchorLayoutData(*toggle, unset, unset, gap, unset, 0);
    anchorAbove(*toggle, mInfo, gap);
    mToggle = addChild(std::move(toggle));
    mToggleChange = mToggle->addEventListener(kit::ToggleButton::EVENT_CHANGE,
                                              [this](kit::Event&) { onToggleChange(); });
    // Named by what a press does; a pressed state beside that name would say it twice.
    mToggle->accessible().setState(kit::access::STATE_PRESSED, false);
    // No change event has come yet, so the first name has to be set by hand.
    nameToggle();

    auto progress = std::make_unique<kit::ProgressBar>();
    // The bar works in fractions of the whole, so 1 is the end whatever the duration.
    progress->setMinimum(0);
    progress->setMaximum(1);
    progress->setValue(0);
    setAnchorLayoutData(*progress, unset, gap, gap, gap);
    anchorAbove(*progress, mToggle, gap);
    mProgress = addChild(std::move(progress));

    auto picture = std::make_unique<LocalImageLoader>();
    picture->setScaleMode(kit::ImageLoader::ScaleMode::FillAndCrop);
    anchorBelowHeader(*picture, gap, gap, 0, gap);
    anchorAbove(*picture, mProgress, 0);
    mPicture = addChild(std::move(picture));
    // Only the first picture is used; an item without pictures leaves the loader without a source.
    if (item && item->contentImages && !item->contentImages->empty()) {
        mPicture->setSource(Globals::FILE_BASE_URL() + item->contentImages->front());
    }
}

void MusicplayerScreen::startPlayer() {
    auto& player = QuorvelMusicPlayer::instance();
    using Event = QuorvelMusicPlayerEvent;
    // Wraps a handler that takes no arguments into an event listener, as none of the handlers
    // below needs the event itself.
    auto on = [&player](std::string_view type, auto handler) {
        return player.addEventListener(type, [handler](kit::Event&) { handler(); });
    };
    // Connected before loadStream(), so that an event sent while the stream is being opened is not
    // missed.
    mPlayerListeners = {
        on(Event::STREAM_START, [this] { onStreamStart(); }),
        on(Event::STREAM_PROGRESS, [this] { onStreamProgress(); }),
        on(Event::STREAM_END, [this] { mProgress->setValue(0); }),
        on(Event::STREAM_INFO_ERROR, [this] { showSong(); }),
        on(Event::STREAM_INFO_COMPLETE, [this] { showSong(); }),
        on(Event::CLOSE, [this] { showSong(); }),
    };
    const auto& item = menuItem();
    player.setStreamUrl(item ? item->contentLink : std::string{});
    player.setStreamParameters(item ? item->contentParams : std::string{});
    player.loadStream();
}

// Shows the toggle as playing without asking the player to load again: the flag makes
// onToggleChange() stop after updating the name. From here on, presses count.
void MusicplayerScreen::onStreamStart() {
    mProgress->setValue(0);
    mSettingToggle = true;
    mToggle->setSelected(true);
    mSettingToggle = false;
    mHandlesToggle = true;
}

void MusicplayerScreen::onStreamProgress() {
    const auto& player = QuorvelMusicPlayer::instance();
    const double duration = player.duration();
    // A position of 30 in a duration of 120 gives 0.25. Without a known duration the bar stays at
    // 0 instead of dividing by zero.
    mProgress->setValue(duration > 0 ? player.position() / duration : 0);
}

void MusicplayerScreen::nameToggle() {
    mToggle->accessible().setName(
        Locale::getString(mToggle->isSelected() ? "accessibility_pause" : "accessibility_play"));
}

void MusicplayerScreen::onToggleChange() {
    // Comes before the guard, since the spoken name has to follow changes made by the code too.
    nameToggle();
    if (mSettingToggle || !mHandlesToggle) {
        return;
    }
    auto& player = QuorvelMusicPlayer::instance();
    // The toggle has already changed when the event arrives, so selected means the user asked for
    // play.
    if (mToggle->isSelected()) {
        player.loadStream();
    } else {
        player.closeStreams();
    }
}

// The item's title, set at the start, stands until the first of these events; after that the line
// holds the current song, or nothing when the player is silent or knows no song.
void MusicplayerScreen::showSong() {
    const auto& player = QuorvelMusicPlayer::instance();
    const bool show = player.isPlaying() && !player.currentSong().empty();
    mInfo->setText(show ? player.currentSong() : std::string{});
}

// The alignment is set on the text renderer, which may not exist before the base class has drawn.
// Once it is centred the method returns early, so the format is not set anew on each draw.
void MusicplayerScreen::draw() {
    BaseScreen::draw();
    auto* renderer = mInfo ? mInfo->textRenderer() : nullptr;
    if (!renderer || renderer->textFormat().align == kit::TextAlign::Center) {
        return;
    }
    auto format = renderer->textFormat();
    format.align = kit::TextAlign::Center;
    renderer->setTextFormat(format);
}

}  // namespace app
