/*
 * Synthesises short tunes from a fixed song table and packs each as a complete WAV file in a
 * string. A caller picks a song, asks for its length by the same index and passes both to the
 * writer, which emits the header and then computes one sample at a time from melody, bass and
 * fades. No state changes between calls, so the same song and length give the same bytes.
 */
#include "AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace demo {

namespace {

// RIFF numbers are little-endian, so the low byte goes first: 22050 (0x5622) is written as 22 56.
void put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

double tone(double hz, double t) {
    constexpr double TWO_PI = 6.283185307179586;
    return std::sin(TWO_PI * hz * t) + 0.3 * std::sin(2 * TWO_PI * hz * t) +
           0.1 * std::sin(3 * TWO_PI * hz * t);
}

double semitones(double root, int steps) {
    return root * std::pow(2.0, steps / 12.0);
}

}  // namespace

const std::vector<Song>& AudioSynth::songs() {
    static const std::vector<Song> list = {
        {"The Baseliners",
         "Centre Court Sunrise",
         261.63,
         112,
         {0, 4, 7, 12, 7, 4, 0, -1, 2, 5, 9, 14, 9, 5, 2, -1}},
        {"Love Forty",
         "Match Point Groove",
         220.0,
         124,
         {0, 3, 5, 7, 10, 7, 5, 3, 0, -1, 0, 7, 5, 3, 0, -1}},
        {"Deuce & Advantage",
         "Evening Session",
         196.0,
         92,
         {0, 7, 4, 7, 0, 9, 5, 9, -1, 7, 4, 2, 0, 4, 7, -1}},
        {"Slice",
         "Rain Delay Blues",
         246.94,
         100,
         {0, 3, 5, 6, 7, -1, 10, 7, 5, 3, 0, -1, 3, 0, -2, 0}},
    };
    return list;
}

std::string AudioSynth::songInfo(const Song& song) {
    return song.artist + " - " + song.title;
}

int AudioSynth::secondsOf(std::size_t song) {
    constexpr int LENGTHS[] = {24, 36, 20, 31};
    return LENGTHS[song % std::size(LENGTHS)];
}

std::string AudioSynth::wav(const Song& song, int seconds) {
    const auto samples = static_cast<std::uint32_t>(SAMPLE_RATE * std::max(1, seconds));
    std::string out;
    out.reserve(44 + samples * 2);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8, plus two bytes per
    // sample.
    put32(out, 36 + samples * 2);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, SAMPLE_RATE);
    put32(out, SAMPLE_RATE * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, samples * 2);

    // A note lasts half a beat: at 112 beats per minute that is about 0.27 s, and a bar of eight
    // about 2.1 s.
    const double noteSeconds = 30.0 / song.beatsPerMinute;
    const double barSeconds = noteSeconds * 8;
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const auto note = static_cast<std::size_t>(t / noteSeconds);
        const double inNote = t - static_cast<double>(note) * noteSeconds;
        const int step = song.melody[note % song.melody.size()];
        double value = 0;
        // Only -1 rests; other negative steps down to -12 sound below the root, such as the -2 in
        // the last song.
        if (step >= -12 && step != -1) {
            const double envelope = std::min(1.0, inNote / 0.01) * std::exp(-inNote * 4.0);
            value += 0.45 * envelope * tone(semitones(song.rootHz, step), t);
        }
        const double inBar = std::fmod(t, barSeconds);
        const int bassStep = (static_cast<int>(t / barSeconds) % 2) ? 5 : 0;
        value += 0.25 * std::exp(-inBar * 1.5) * tone(semitones(song.rootHz / 2, bassStep), t);
        // Fade in and out so that one file runs into the next without a click.
        const double edge = std::min({1.0, t / 0.05, (seconds - t) / 0.05});
        // With the edge at 1 the sum peaks below (0.45 + 0.25) * 1.4 * 0.6 = 0.588; the clamp
        // keeps louder mixes within 16 bits.
        const double sample = std::clamp(value * edge * 0.6, -1.0, 1.0);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(sample * 32000)));
    }
    return out;
}

}  // namespace demo
