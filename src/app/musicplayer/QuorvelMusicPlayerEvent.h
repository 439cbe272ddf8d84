/*
 * Holds the type strings under which the music player tells its listeners about file changes, song
 * titles, volume and closing.
 */
#pragma once

#include <string_view>

namespace app {

// The music player's events: a type only, no data.
struct QuorvelMusicPlayerEvent {
    static constexpr std::string_view STREAM_START = "streamStart";
    static constexpr std::string_view STREAM_PROGRESS = "streamProgress";
    static constexpr std::string_view STREAM_END = "streamEnd";
    static constexpr std::string_view STREAM_INFO_COMPLETE = "streamInfoComplete";
    // Raised when both bases failed, and also when a good answer carried no title.
    static constexpr std::string_view STREAM_INFO_ERROR = "streamInfoError";
    static constexpr std::string_view CLOSE = "close";
    static constexpr std::string_view VOLUME_CHANGE = "volumeChange";
};

}  // namespace app
