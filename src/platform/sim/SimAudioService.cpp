/*
 * Runs audio streams as sets of timers on the virtual clock, without any sound. Opening an address
 * picks a script, and the new stream arms its failure, buffering and load timers from it. The end
 * timer needs both playing and finished buffering, so play and onBuffered each try to arm it. A
 * download over HTTP can only add a failure; its success changes nothing, as progress follows the
 * script. The service and its streams share one list of live streams.
 */
#include "SimAudioService.h"

#include <algorithm>

namespace sim {

SimAudioStream::SimAudioStream(SimClock& clock, std::string url, const SimAudioScript& script,
                               platform::AudioEvents events)
    : mClock(clock), mUrl(std::move(url)), mScript(script), mEvents(std::move(events)) {
    if (mScript.failMs >= 0) {
        mFailTimer = mClock.setTimeout(mScript.failMs, [this] { onFailed(); });
        // A failure at or before the end of buffering leaves the other two timers unarmed. With
        // failMs 500 and bufferMs 300 both stages happen: progress at 300, the error at 500.
        if (mScript.failMs <= mScript.bufferMs) {
            return;  // it never gets as far as playing
        }
    }
    mBufferTimer = mClock.setTimeout(mScript.bufferMs, [this] { onBuffered(); });
    if (mScript.loadMs >= 0) {
        // Loading is not reported before buffering ends: loadMs 100 with bufferMs 300 arrives at
        // 300.
        mLoadTimer = mClock.setTimeout(std::max(mScript.loadMs, mScript.bufferMs),
                                       [this] { onLoadedTimer(); });
    }
}

void SimAudioStream::play(double startMs) {
    mStartPositionMs = startMs;
    mStartedAt = now();
    mPlaying = true;
    scheduleEnd();
}

void SimAudioStream::pause() {
    // The position must be taken while mPlaying is still true; afterwards positionMs would return
    // the old start position and the time played would be lost.
    mStartPositionMs = positionMs();
    mPlaying = false;
    mEndTimer.reset();
}

void SimAudioStream::stop() {
    mPlaying = false;
    mStartPositionMs = 0;
    mEndTimer.reset();
}

double SimAudioStream::positionMs() const {
    if (!mPlaying || mBuffering) {
        return mStartPositionMs;
    }
    const double position = mStartPositionMs + static_cast<double>(now() - mStartedAt);
    return std::min(position, mScript.lengthMs);
}

void SimAudioStream::onBuffered() {
    mBuffering = false;
    // The position starts to run here, not at play: after play(2000) on a fresh stream with
    // bufferMs 300, the position 1000 ms after opening is 2700.
    mStartedAt = now();
    scheduleEnd();
    if (mEvents.onProgress) {
        mEvents.onProgress(false);
    }
}

void SimAudioStream::onLoadedTimer() {
    mLoaded = true;
    if (mEvents.onLoaded) {
        mEvents.onLoaded(mScript.lengthMs);
    }
}

void SimAudioStream::onFailed() {
    mPlaying = false;
    mBufferTimer.reset();
    mLoadTimer.reset();
    mEndTimer.reset();
    if (mEvents.onError) {
        mEvents.onError("scripted failure of " + mUrl);
    }
}

void SimAudioStream::download(platform::HttpClient& http) {
    platform::HttpRequest request;
    request.method = "GET";
    request.url = mUrl;
    request.binary = true;
    platform::HttpCallbacks callbacks;
    callbacks.onComplete = [this](const platform::HttpResponse& response) {
        if (response.status >= 400) {
            onFailed();
        }
    };
    callbacks.onIoError = [this](const std::string&) { onFailed(); };
    // A player starts its download from the loop: a stream replaced in the call that made it
    // never reaches the server.
    mDownloadStart = mClock.setTimeout(0, [this, &http, request, callbacks = std::move(callbacks)] {
        // The client is captured by reference, so it must still exist when this timer runs.
        mDownload = http.send(request, callbacks);
    });
}

void SimAudioStream::scheduleEnd() {
    // Dropping the earlier timer first means a second play, from another position, leaves just one
    // end pending.
    mEndTimer.reset();
    if (!mPlaying || mBuffering) {
        return;
    }
    // From 12000 in a file of 30000 the end comes after 18000 ms. A start beyond the length gives
    // a negative rest, raised to 0, so the end still comes from the clock and not from inside
    // play.
    const auto left = static_cast<std::int64_t>(mScript.lengthMs - mStartPositionMs);
    mEndTimer = mClock.setTimeout(std::max<std::int64_t>(left, 0), [this] {
        mStartPositionMs = mScript.lengthMs;
        mPlaying = false;
        if (mEvents.onEnd) {
            mEvents.onEnd();
        }
    });
}

// Keeps the service's list of live streams in step with the streams' lifetimes.
class SimAudioService::Tracked : public SimAudioStream {
public:
    Tracked(SimClock& clock, std::string url, const SimAudioScript& script,
            platform::AudioEvents events, std::shared_ptr<std::vector<SimAudioStream*>> live)
        : SimAudioStream(clock, std::move(url), script, std::move(events)), mLive(std::move(live)) {
        mLive->push_back(this);
    }
    ~Tracked() override { std::erase(*mLive, static_cast<SimAudioStream*>(this)); }

private:
    // Callers own the streams and may keep them longer than the service; shared ownership keeps
    // the list alive for the destructor's erase.
    std::shared_ptr<std::vector<SimAudioStream*>> mLive;
};

std::unique_ptr<platform::AudioStream> SimAudioService::open(const std::string& url,
                                                             platform::AudioEvents events) {
    if (mOpened.size() >= OPENED_LIMIT) {
        mOpened.erase(mOpened.begin(),
                      mOpened.begin() + static_cast<std::ptrdiff_t>(OPENED_LIMIT / 2));
        // openedCount stays right across the cut: the 1001st open leaves 501 addresses recorded
        // and 500 counted here.
        mForgotten += OPENED_LIMIT / 2;
    }
    mOpened.push_back(url);
    const SimAudioScript* script = &mDefault;
    // Scripts are tried in the order they were added, so a narrow address part must be added
    // before a wider one that also matches.
    for (const auto& [part, scripted] : mScripts) {
        if (url.find(part) != std::string::npos) {
            script = &scripted;
            break;
        }
    }
    auto stream = std::make_unique<Tracked>(mClock, url, *script, std::move(events), mLive);
    if (mHttp) {
        stream->download(*mHttp);
    }
    return stream;
}

void SimAudioService::script(std::string urlPart, SimAudioScript script) {
    mScripts.emplace_back(std::move(urlPart), script);
}

std::vector<SimAudioStream*> SimAudioService::streams() const {
    return *mLive;
}

SimAudioStream* SimAudioService::find(const std::string& urlPart) const {
    // New streams are appended, so the search from the back meets the newest first.
    for (auto it = mLive->rbegin(); it != mLive->rend(); ++it) {
        if ((*it)->url().find(urlPart) != std::string::npos) {
            return *it;
        }
    }
    return nullptr;
}

}  // namespace sim
