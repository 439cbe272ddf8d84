#pragma once

#include <string>
#include <vector>

namespace demo {

struct Song {
    std::string artist;
    std::string title;
    double rootHz = 220.0;
    int beatsPerMinute = 110;
    std::vector<int> melody;  // semitones above the root, one per half beat; -1 is a rest
};

// The music stream: short WAV files of little tunes, synthesised so nothing is copied from
// anywhere.
class AudioSynth {
public:
    static constexpr int SAMPLE_RATE = 22050;
    static constexpr int SECONDS = 20;

    static const std::vector<Song>& songs();
    // "Artist - Title".
    static std::string songInfo(const Song& song);
    // Each song's own length, 20 to 40 s, so a cross-fade comes within the first minute.
    static int secondsOf(std::size_t song);
    // A mono 16-bit PCM WAV file of SECONDS seconds.
    static std::string wav(const Song& song, int seconds = SECONDS);
};

}  // namespace demo
