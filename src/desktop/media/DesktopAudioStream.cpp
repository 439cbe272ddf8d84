/*
 * Turns the signals of one QMediaPlayer into the callbacks held in mEvents. Status changes drive
 * the buffering flag, while the length and the end of buffering may come in either order: each is
 * stored and followed by a call to reportLoaded(), which reports once both are there.
 */
#include "DesktopAudioStream.h"

#include <QMediaMetaData>
#include <QUrl>
#include <algorithm>

namespace desktop {

DesktopAudioStream::DesktopAudioStream(const std::string& url, platform::AudioEvents events)
    : mEvents(std::move(events)) {
    mPlayer.setAudioOutput(&mOutput);
    constexpr auto QUEUED = Qt::QueuedConnection;
    QObject::connect(
        &mPlayer, &QMediaPlayer::mediaStatusChanged, &mContext,
        [this](QMediaPlayer::MediaStatus status) { onStatus(status); }, QUEUED);
    QObject::connect(
        &mPlayer, &QMediaPlayer::durationChanged, &mContext,
        [this](qint64 duration) {
            // A length of 0 means not known yet. A changed length is stored even after onLoaded,
            // which does not fire a second time.
            if (duration <= 0 || duration == mLengthMs) {
                return;
            }
            mLengthMs = static_cast<double>(duration);
            reportLoaded();
        },
        QUEUED);
    QObject::connect(
        &mPlayer, &QMediaPlayer::metaDataChanged, &mContext, [this] { reportMetadata(); }, QUEUED);
    QObject::connect(
        &mPlayer, &QMediaPlayer::errorOccurred, &mContext,
        [this](QMediaPlayer::Error error, const QString& text) {
            if (error != QMediaPlayer::NoError && mEvents.onError) {
                mEvents.onError(text.toStdString());
            }
        },
        QUEUED);
    // Set last, so that the signals loading gives rise to find their handlers connected.
    mPlayer.setSource(QUrl(QString::fromStdString(url)));
}

DesktopAudioStream::~DesktopAudioStream() {
    mContext.disconnect();
    // Cut before stop(), whose own signals would otherwise post more calls; those already posted
    // are dropped with mContext, their receiver.
    mPlayer.disconnect();
    mPlayer.stop();
}

void DesktopAudioStream::play(double startMs) {
    mEnded = false;
    // With 0 or less there is no seek, so play(0) after pause() goes on from the paused position.
    if (startMs > 0) {
        mPlayer.setPosition(static_cast<qint64>(startMs));
    }
    mPlayer.play();
}

void DesktopAudioStream::pause() {
    mPlayer.pause();
}

void DesktopAudioStream::stop() {
    mPlayer.stop();
}

void DesktopAudioStream::setVolume(double volume) {
    mOutput.setVolume(static_cast<float>(std::clamp(volume, 0.0, 1.0)));
}

double DesktopAudioStream::positionMs() const {
    return static_cast<double>(mPlayer.position());
}

void DesktopAudioStream::onStatus(QMediaPlayer::MediaStatus status) {
    switch (status) {
        case QMediaPlayer::LoadingMedia:
        case QMediaPlayer::StalledMedia:
        case QMediaPlayer::BufferingMedia:
            setBuffering(true);
            break;
        case QMediaPlayer::LoadedMedia:
            setBuffering(false);
            break;
        case QMediaPlayer::BufferedMedia:
            setBuffering(false);
            // Set before the call, because reportLoaded() returns early without it.
            mFullyBuffered = true;
            reportLoaded();
            break;
        case QMediaPlayer::EndOfMedia:
            setBuffering(false);
            // A repeated end status is ignored until play() clears mEnded.
            if (!mEnded && mEvents.onEnd) {
                mEnded = true;
                mEvents.onEnd();
            }
            break;
        case QMediaPlayer::InvalidMedia:
            setBuffering(false);
            break;  // errorOccurred says why
        default:
            break;
    }
}

void DesktopAudioStream::setBuffering(bool buffering) {
    // Only changes are passed on: LoadingMedia followed by StalledMedia gives a single
    // onProgress(true).
    if (buffering == mBuffering) {
        return;
    }
    mBuffering = buffering;
    if (mEvents.onProgress) {
        mEvents.onProgress(buffering);
    }
}

// The length counts once the whole file is in: before that a stream's length is a guess.
void DesktopAudioStream::reportLoaded() {
    if (mLoadedReported || !mFullyBuffered || mLengthMs <= 0) {
        return;
    }
    // Set before the callback, so a handler that asks lengthMs() gets the length and not 0.
    mLoadedReported = true;
    if (mEvents.onLoaded) {
        mEvents.onLoaded(mLengthMs);
    }
}

void DesktopAudioStream::reportMetadata() {
    const QMediaMetaData data = mPlayer.metaData();
    // Built afresh each time, so every report carries all non-empty values known by then.
    std::map<std::string, std::string> values;
    for (const auto key : data.keys()) {
        const auto value = data.stringValue(key);
        if (!value.isEmpty()) {
            values[QMediaMetaData::metaDataKeyToString(key).toStdString()] = value.toStdString();
        }
    }
    if (!values.empty() && mEvents.onMetadata) {
        mEvents.onMetadata(values);
    }
}

}  // namespace desktop
