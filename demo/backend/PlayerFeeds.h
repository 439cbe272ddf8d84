#pragma once

#include <string>

#include "BackendTypes.h"

namespace demo {

// Player lists and profiles made from the roster, for whatever the content folder lacks.
class PlayerFeeds {
public:
    // "seeds" lists the eight best ranked, "germany" the home players, anything else everyone.
    static std::string list(const std::string& contentParams, const std::string& lang,
                            const std::string& uploadsUrl, const std::string& apiUrl);
    // The profile reply: a full profile, one shaped by the player's quirk (thin, failing,
    // slow), or "not found" for a name the roster does not know.
    static Reply details(const std::string& apiName, const std::string& lang,
                         const std::string& uploadsUrl, const std::string& origin);
};

}  // namespace demo
