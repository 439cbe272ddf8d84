#pragma once

#include <nlohmann/json.hpp>

namespace sim {
class SimAudioService;
}

namespace velantis_sim {

// The music player as a script sees it: its three slots with their volumes, the target
// volume, the song, and the audio files the device opened.
nlohmann::json musicPlayerJson(const sim::SimAudioService& audio);

}  // namespace velantis_sim
