#pragma once

#include <string>
#include <vector>

namespace app {

struct Match;

// The names a screen reader reads for what the kit cannot name by itself, in the device's
// language: a match row as one sentence of commas, a gallery's picture by its place, a
// country by its code.
class AccessibleNames {
public:
    // "Centre Court, 14:00, Kovalenko, Ukraine, against Zhou, China, live, sets 1:0, 6:4 2:1":
    // court, time (or what the row shows instead), the teams, and with the scores the status,
    // the sets won and every set's games.
    static std::string matchRow(const std::string& court, const std::string& time,
                                const Match& match, bool withScores);
    // "Picture 3 of 18: caption" (without a caption, "Picture 3 of 18"); `index` from 0.
    static std::string galleryPicture(int index, int count, const std::string& caption);
    // The country of a three-letter code in the device's language; the code itself when the
    // language files do not know it.
    static std::string country(const std::string& code);
    // The parts that are not empty, one comma apart.
    static std::string join(const std::vector<std::string>& parts);
};

}  // namespace app
