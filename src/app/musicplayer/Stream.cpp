/*
 * Plays one audio file through the platform's audio service and turns its callbacks into events
 * for listeners. Loading first closes the previous sound, then opens the new one and plays it
 * silently until the owner raises the volume. Callbacks pass two checks: a generation number that
 * drops those of an earlier sound, and flags for the kinds of event still wanted. Errors and the
 * end of playback close the stream before listeners hear of them.
 */
#include "musicplayer/Stream.h"

#include "Log.h"
#include "managers/Environment.h"
#include "musicplayer/URLCreator.h"

namespace app {

Stream::Stream(const std::string& address) {
    load(address);
}

Stream::~Stream() {
    close();
}

void Stream::load(const std::string& address) {
    close();
    expired = false;
    mDurationMs.reset();
    mPausedPositionMs.reset();
    mAddress = address;
    if (address.empty()) {
        return;
    }
    mVolume = 0;
    mListensToProgress = mListensToLoad = mListensToPlayback = true;
    mSound = Environment::platform().audio->open(address, events());
    if (!mSound) {
        Log::error(
            "The audio file could not be opened: " + URLCreator::withoutAccessValues(address),
            this);
        return;
    }
    mSound->setVolume(0);
    mSound->play(0);
    mPlaying = true;
}

// Each callback remembers the generation it was made for and checks it before touching this
// object. A first load makes callbacks for generation 2; close raises it to 3 and they fall
// silent. The weak pointer covers a destroyed Stream, whose counter is gone.
platform::AudioEvents Stream::events() {
    ++*mGeneration;
    std::weak_ptr<int> generation = mGeneration;
    const int current = *mGeneration;
    auto alive = [generation, current] {
        auto locked = generation.lock();
        return locked && *locked == current;
    };
    platform::AudioEvents events;
    events.onProgress = [this, alive](bool buffering) {
        if (alive()) {
            onProgress(buffering);
        }
    };
    events.onLoaded = [this, alive](double lengthMs) {
        if (alive()) {
            onLoaded(lengthMs);
        }
    };
    events.onError = [this, alive](const std::string& error) {
        if (alive()) {
            onError(error);
        }
    };
    events.onEnd = [this, alive] {
        if (alive()) {
            onEnd();
        }
    };
    events.onMetadata = [this, alive](const std::map<std::string, std::string>& values) {
        if (alive()) {
            onMetadata(values);
        }
    };
    return events;
}

// May be called repeatedly. The address and the duration are kept, so the length of a finished
// file can still be read.
void Stream::close() {
    ++*mGeneration;  // nothing of the old download reaches us any more
    mListensToProgress = mListensToLoad = mListensToPlayback = false;
    if (mSound) {
        mSound->stop();
        mSound.reset();  // cancels a download still running
    }
    mPlaying = false;
    mVolume = 0;
    mPausedPositionMs.reset();
}

void Stream::pause() {
    if (!mSound || !mPlaying) {
        mPausedPositionMs.reset();
        return;
    }
    // Read before mPlaying is cleared; from then on positionMs answers with this stored value.
    mPausedPositionMs = mSound->positionMs();
    mListensToPlayback = false;
    mSound->pause();
    mPlaying = false;
}

void Stream::unpause() {
    if (mSound && mPausedPositionMs) {
        mListensToPlayback = true;
        // A volume set during the pause was only stored, so it is handed to the sound now.
        mSound->setVolume(mVolume);
        mSound->play(*mPausedPositionMs);
        mPlaying = true;
    }
    mPausedPositionMs.reset();
}

void Stream::setVolume(double volume) {
    mVolume = volume;
    if (mSound && mPlaying) {
        mSound->setVolume(volume);
    }
}

double Stream::positionMs() const {
    if (mPausedPositionMs) {
        return *mPausedPositionMs;
    }
    if (mSound && mPlaying) {
        return mSound->positionMs();
    }
    return 0;
}

void Stream::onProgress(bool buffering) {
    if (!mListensToProgress) {
        return;
    }
    // The first report that buffering is over is also the last one passed on.
    if (!buffering) {
        mListensToProgress = false;  // this last one still goes out
    }
    dispatchEventWith(EVENT_PROGRESS, buffering);
}

void Stream::onLoaded(double lengthMs) {
    if (!mListensToLoad) {
        return;
    }
    mListensToProgress = mListensToLoad = false;
    // Set before the event goes out, because the player reads the duration in its handler.
    mDurationMs = lengthMs;
    dispatchEventWith(EVENT_COMPLETE);
}

void Stream::onError(const std::string& error) {
    // Once the file has loaded completely, a later error is ignored.
    if (!mListensToLoad) {
        return;
    }
    Log::error("Audio file failed: " + error, this);
    close();
    dispatchEventWith(EVENT_IO_ERROR);
}

void Stream::onEnd() {
    if (!mListensToPlayback) {
        return;
    }
    Log::info("Sound finished", this);
    // Closing first lets the listener find a finished stream, with volume and position at 0, and
    // start the next file from its handler.
    close();
    dispatchEventWith(EVENT_SOUND_COMPLETE);
}

void Stream::onMetadata(const std::map<std::string, std::string>& values) {
    if (values.empty()) {
        return;
    }
    dispatchEventWith(EVENT_METADATA, values);
}

}  // namespace app
