/*
 * Takes a snapshot of the music player as JSON by reading its state and the audio service's list
 * of opened files. Each of the three stream slots goes through the same helper, so they share one
 * layout.
 */
#include "MusicDump.h"

#include "musicplayer/QuorvelMusicPlayer.h"
#include "musicplayer/Stream.h"
#include "platform/sim/SimAudioService.h"

namespace velantis_sim {

namespace {

// An empty slot becomes null, so its key is still present in the dump.
nlohmann::json slotJson(const app::Stream* stream) {
    if (!stream) {
        return nullptr;
    }
    return {{"url", stream->address()},
            {"volume", stream->volume()},
            {"positionMs", stream->positionMs()},
            {"durationMs", stream->durationMs() ? nlohmann::json(*stream->durationMs()) : nullptr},
            {"paused", stream->isPaused()},
            {"expired", stream->expired}};
}

}  // namespace

nlohmann::json musicPlayerJson(const sim::SimAudioService& audio) {
    nlohmann::json out = {{"opened", audio.opened()}};
    // Without a player the result has just "opened" and "playing", so readers must not count on
    // the other keys.
    if (!app::QuorvelMusicPlayer::hasInstance()) {
        out["playing"] = false;
        return out;
    }
    const auto& player = app::QuorvelMusicPlayer::instance();
    out["playing"] = player.isPlaying();
    out["paused"] = player.isPaused();
    out["channel"] = player.channel();
    out["volume"] = player.volume();
    out["song"] = player.currentSong();
    out["buffering"] = slotJson(player.bufferingStream());
    out["current"] = slotJson(player.playingStream());
    out["expired"] = slotJson(player.expiredStream());
    return out;
}

}  // namespace velantis_sim
