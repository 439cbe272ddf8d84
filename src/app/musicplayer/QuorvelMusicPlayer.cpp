/*
 * Keeps music going without a gap by passing files through three slots. loadStream opens a file in
 * the buffering slot; when it has buffered enough, it moves to the playing slot at volume 0 and
 * the file playing before it moves on to the expired slot. The interval timer calls tick, which
 * fades the one in and the other out and asks for the next file shortly before the end. Failed
 * files alternate between the main and the fallback base, and each switch of files also asks for
 * the song title over HTTP.
 */
#include "musicplayer/QuorvelMusicPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Log.h"
#include "managers/Environment.h"
#include "musicplayer/Stream.h"
#include "musicplayer/URLCreator.h"
#include "tools/hasWebHost.h"

namespace app {

namespace {

constexpr std::string_view SONG_INFO_MARKER = "&songinfo=";

// Rounding puts 0.1 + 0.2, which comes out slightly above 0.3, back on the same double as 0.3, so
// volumes can be compared directly.
double toTenths(double value) {
    return std::round(value * 10) / 10;
}
// The fade-out needs this finer grid: 1 - 0.04 rounded to tenths would be 1 again and the fade
// would never advance.
double toHundredths(double value) {
    return std::round(value * 100) / 100;
}

std::string lowerCase(std::string text) {
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Leading decimal digits, after an optional sign; none gives 0.
int leadingInteger(const std::string& text) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        // Capping at 2^31 after each digit keeps a long run of digits from overflowing, and still
        // lets a negative number reach INT32_MIN.
        value = std::min<long long>(value * 10 + (text[at] - '0'), 1LL << 31);
    }
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

platform::Clock* clock() {
    return Environment::platform().clock;
}

}  // namespace

QuorvelMusicPlayer::QuorvelMusicPlayer(Token) {}

// Defined here because the header only declares Stream, and destroying the unique_ptrs needs the
// complete type.
QuorvelMusicPlayer::~QuorvelMusicPlayer() = default;

void QuorvelMusicPlayer::raise(std::string_view type) {
    dispatchEventWith(type);
}

// Disconnects first, so that closing the stream can't call back into the player. The stream is
// then retired rather than destroyed, since the caller may be running inside one of its events. An
// empty slot is fine.
void QuorvelMusicPlayer::clear(Slot& slot) {
    slot.progress.disconnect();
    slot.complete.disconnect();
    slot.end.disconnect();
    slot.error.disconnect();
    if (slot.stream) {
        slot.stream->close();
        retire(std::move(slot.stream));
    }
}

void QuorvelMusicPlayer::retire(std::unique_ptr<Stream> stream) {
    mRetired.push_back(std::move(stream));
    // One timer serves every stream retired before it runs: closeStreams may hand over three in a
    // row, and the first starts the timer for all.
    if (mRetireTimer.active()) {
        return;
    }
    if (auto* c = clock()) {
        // The handle is let go when the timer has run: a handle kept after its timer ran would
        // read as a clear still to come, and every later stream would be kept for the run.
        mRetireTimer = c->setTimeout(0, [this] {
            mRetired.clear();
            mRetireTimer.reset();
        });
    }
}

// Replaces whatever is still buffering and leaves the playing file alone, so the listener hears
// the old file until the new one is ready. Dropping the retry timer keeps a pending retry from
// replacing this load later.
void QuorvelMusicPlayer::loadStream(bool fallback) {
    mRetryTimer.reset();
    mCurrentChannelIndex = mRequestedChannelIndex;
    // The interval runs on from file to file; closeStreams is what stops it.
    if (!mStreamTimer.active()) {
        if (auto* c = clock()) {
            mStreamTimer = c->setInterval(INTERVAL, [this] { tick(); });
        }
    }
    clear(mBufferingStream);
    startLoad(fallback);
}

void QuorvelMusicPlayer::startLoad(bool fallback) {
    // A base comes from a reply (or the settings): only a web server may be asked, never a
    // file of the device or another scheme's resource.
    const std::string& base = fallback ? URLCreator::fallbackBaseUrl() : URLCreator::baseUrl();
    // A refused base ends the playing file too, and stops the interval that loadStream has just
    // started.
    if (!hasWebHost(base)) {
        Log::warning("Stream base refused, it is no web address: " + base, this);
        closeStreams();
        return;
    }
    const auto address =
        URLCreator::address(URLCreator::getStreamUrl(mCurrentChannelIndex, fallback));
    Log::info("Loading stream " + URLCreator::withoutAccessValues(address), this);
    auto& slot = mBufferingStream;
    slot.stream = std::make_unique<Stream>(address);
    Stream* stream = slot.stream.get();
    slot.progress = stream->addEventListener(Stream::EVENT_PROGRESS,
                                             [this](kit::Event&) { onBufferingProgress(); });
    slot.complete =
        stream->addEventListener(Stream::EVENT_COMPLETE, [this](kit::Event&) { onFileLoaded(); });
    // By the time the file ends it sits in another slot, so the listener carries the pointer to
    // tell which file it was. onFileEnd only compares it and never follows it.
    slot.end = stream->addEventListener(Stream::EVENT_SOUND_COMPLETE,
                                        [this, stream](kit::Event&) { onFileEnd(stream); });
    slot.error = stream->addEventListener(Stream::EVENT_IO_ERROR,
                                          [this, fallback](kit::Event&) { onFileError(fallback); });
}

// Makes the buffered file the playing one. The moves must run from the expired slot backwards:
// moving into a slot that is still filled would destroy its stream at once instead of retiring it.
void QuorvelMusicPlayer::onBufferingProgress() {
    if (!mBufferingStream || mBufferingStream.stream->isBuffering()) {
        return;
    }
    // A file that buffered ends the row of failures, so the next failure switches base without
    // delay again.
    mFailuresInARow = 0;
    mBufferingStream.progress.disconnect();
    clear(mExpiredStream);
    mPlayingStream.end.disconnect();
    mExpiredStream = std::move(mPlayingStream);
    mPlayingStream = std::move(mBufferingStream);
    // Starts silent; tick then raises it by 0.1 every 100 ms, about a second up to full volume.
    mPlayingStream.stream->setVolume(0);
    loadSongInfo(false);
    raise(QuorvelMusicPlayerEvent::STREAM_START);
}

void QuorvelMusicPlayer::onFileLoaded() {
    if (!mPlayingStream) {
        return;
    }
    const auto duration = mPlayingStream.stream->durationMs();
    // A length of exactly 2000 ms still counts as empty. Nothing is decided while the playing
    // file's length is unknown.
    if (duration && *duration <= MIN_FILE_MS) {
        Log::warning("The stream gave a file of " + std::to_string(static_cast<int>(*duration)) +
                         " ms; closing the streams",
                     this);
        closeStreams();
    }
}

// Alternates between the two bases for as long as files fail; the first switch goes at once.
void QuorvelMusicPlayer::onFileError(bool fromFallback) {
    ++mFailuresInARow;
    const bool next = !fromFallback;
    // With the main base failing first, the fallback is tried at once (count 1), the main base 250
    // ms after that fails (count 2), then the fallback again after another 250 ms.
    if (mFailuresInARow <= 1) {
        loadStream(next);
        return;
    }
    auto* c = clock();
    if (!c) {
        return;
    }
    mRetryTimer = c->setTimeout(RETRY_DELAY_MS, [this, next] { loadStream(next); });
}

void QuorvelMusicPlayer::onFileEnd(const Stream* stream) {
    if (!mPlayingStream || mPlayingStream.get() != stream) {
        return;
    }
    // Usually tick has already asked for the next file. This covers a file that ends before that,
    // for example one whose length never became known.
    if (!mBufferingStream) {
        loadStream();
    }
    raise(QuorvelMusicPlayerEvent::STREAM_END);
}

void QuorvelMusicPlayer::closeStreams() {
    mRetryTimer.reset();
    clear(mBufferingStream);
    clear(mPlayingStream);
    clear(mExpiredStream);
    mStreamTimer.reset();
    mFailuresInARow = 0;
    raise(QuorvelMusicPlayerEvent::CLOSE);
}

bool QuorvelMusicPlayer::pauseStream() {
    if (!mPlayingStream) {
        return false;
    }
    mPlayingStream.stream->pause();
    return true;
}

bool QuorvelMusicPlayer::unpauseStream() {
    if (!mPlayingStream) {
        return false;
    }
    mPlayingStream.stream->unpause();
    return true;
}

bool QuorvelMusicPlayer::isPaused() const {
    return mPlayingStream && mPlayingStream.stream->isPaused();
}

void QuorvelMusicPlayer::setChannel(int channel) {
    if (channel == mCurrentChannelIndex) {
        return;
    }
    mRequestedChannelIndex = channel;
    loadStream();
}

double QuorvelMusicPlayer::duration() const {
    if (!mPlayingStream) {
        return 0;
    }
    const auto ms = mPlayingStream.stream->durationMs();
    // Rounds to the nearest second, so 1499 ms gives 1 and 1500 ms gives 2.
    return ms ? std::round(*ms / 1000) : 0;
}

double QuorvelMusicPlayer::position() const {
    return mPlayingStream ? std::round(mPlayingStream.stream->positionMs() / 1000) : 0;
}

void QuorvelMusicPlayer::setVolume(double volume) {
    // std::clamp would hand NaN back unchanged, so it is replaced by 0 first. 0.44 becomes 0.4 and
    // 1.7 becomes 1. Only the target is set here; tick moves the playing file towards it.
    const double target = toTenths(std::clamp(std::isnan(volume) ? 0.0 : volume, 0.0, 1.0));
    if (target == mVolume) {
        return;
    }
    mVolume = target;
    raise(QuorvelMusicPlayerEvent::VOLUME_CHANGE);
}

void QuorvelMusicPlayer::setStreamUrl(std::string url) {
    mStreamUrl = url;
    URLCreator::setBaseUrl(std::move(url));
}

// Takes a query such as "?kanal=3&user=x", with names in either case and unknown names ignored.
// Only a changed channel starts a load.
void QuorvelMusicPlayer::setStreamParameters(std::string parameters) {
    mStreamParameters = parameters;
    if (parameters.empty()) {
        return;
    }
    if (const auto mark = parameters.find('?'); mark != std::string::npos) {
        parameters.erase(mark, 1);
    }
    int channel = mCurrentChannelIndex;
    std::size_t from = 0;
    while (from <= parameters.size()) {
        // Without a further '&' the end becomes the text's size, which puts the next start past it
        // and ends the loop.
        const auto end = std::min(parameters.find('&', from), parameters.size());
        const std::string pair = parameters.substr(from, end - from);
        from = end + 1;
        const auto equals = pair.find('=');
        const std::string name = lowerCase(pair.substr(0, equals));
        std::string value;
        if (equals != std::string::npos) {
            const auto next = pair.find('=', equals + 1);
            // The value stops at a second '=', so "user=a=b" gives "a". A name without '=' gets an
            // empty value.
            value = pair.substr(equals + 1, next == std::string::npos ? next : next - equals - 1);
        }
        if (name == "code") {
            URLCreator::setCode(value);
        } else if (name == "user") {
            URLCreator::setUser(value);
        } else if (name == "pw") {
            URLCreator::setPw(value);
        } else if (name == "kanal") {
            channel = leadingInteger(value);
        }
    }
    if (channel != mCurrentChannelIndex) {
        mRequestedChannelIndex = channel;
        loadStream();
    }
}

void QuorvelMusicPlayer::tick() {
    if (mExpiredStream) {
        const double volume = mExpiredStream.stream->volume();
        if (volume > 0) {
            // From full volume this takes 25 ticks, 2.5 seconds, as long as CROSS_FADE_MS. The
            // tick after reaching 0 clears the slot.
            mExpiredStream.stream->setVolume(std::max(0.0, toHundredths(volume - FADE_OUT_STEP)));
        } else {
            clear(mExpiredStream);
        }
    }
    if (!mPlayingStream) {
        return;
    }
    Stream& playing = *mPlayingStream.stream;
    const double volume = playing.volume();
    if (volume < mVolume) {
        // min and max stop the step at the target, so the volume can't swing around it.
        playing.setVolume(std::min(mVolume, toTenths(volume + 0.1)));
    } else if (volume > mVolume) {
        playing.setVolume(std::max(mVolume, toTenths(volume - 0.1)));
    }
    const auto duration = playing.durationMs();
    // For a file of 180000 ms the next one is requested once the position passes 177500. The flag
    // allows this once per file; otherwise each later tick would throw away the buffering file and
    // start over.
    if (!playing.expired && duration && playing.positionMs() > *duration - CROSS_FADE_MS) {
        playing.expired = true;
        loadStream();
    }
    raise(QuorvelMusicPlayerEvent::STREAM_PROGRESS);
}

void QuorvelMusicPlayer::loadSongInfo(bool fallback) {
    mStreamInfoLoader.reset();
    auto& platform = Environment::platform();
    const std::string& base = fallback ? URLCreator::fallbackBaseUrl() : URLCreator::baseUrl();
    if (!hasWebHost(base)) {
        Log::warning("Song info not asked, the stream base is no web address: " + base, this);
        // A refused base counts as a failed request, so the main base still leads on to the
        // fallback.
        onSongInfo({}, false, fallback);
        return;
    }
    const auto request = URLCreator::getStreamInfoUrl(mCurrentChannelIndex, fallback);
    platform::HttpCallbacks callbacks;
    callbacks.onComplete = [this, fallback](const platform::HttpResponse& response) {
        const bool ok = response.status >= 200 && response.status < 300;
        onSongInfo(response.body, ok, fallback);
    };
    callbacks.onIoError = [this, fallback](const std::string& error) {
        Log::error("Song info failed: " + error, this);
        onSongInfo({}, false, fallback);
    };
    mStreamInfoLoader = platform.http->send(request, std::move(callbacks));
}

void QuorvelMusicPlayer::onSongInfo(const std::string& body, bool ok, bool fallback) {
    if (!ok) {
        // The fallback is asked once after the main base fails; its own failure is final, which
        // ends the recursion.
        if (!fallback) {
            loadSongInfo(true);
            return;
        }
        mStreamInfoLoader.reset();
        raise(QuorvelMusicPlayerEvent::STREAM_INFO_ERROR);
        return;
    }
    const auto marker = body.find(SONG_INFO_MARKER);
    if (marker == std::string::npos) {
        // The server answered without a title: the last one stays.
        Log::warning("Song info without a title: " + Log::quote(body), this);
        raise(QuorvelMusicPlayerEvent::STREAM_INFO_ERROR);
        return;
    }
    // Takes everything after the marker as it stands, further '&' signs included. An empty rest
    // gives an empty title and still counts as complete.
    mCurrentSong = body.substr(marker + SONG_INFO_MARKER.size());
    raise(QuorvelMusicPlayerEvent::STREAM_INFO_COMPLETE);
}

}  // namespace app
