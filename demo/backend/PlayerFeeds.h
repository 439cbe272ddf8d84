#pragma once

#include <optional>
#include <string>

namespace demo {

// Player lists and profiles made from the roster, for whatever the content folder lacks.
class PlayerFeeds {
public:
    // "seeds" lists the eight best ranked, "germany" the home players, anything else everyone.
    static std::string list(const std::string& contentParams, const std::string& lang,
                            const std::string& uploadsUrl, const std::string& apiUrl);
    // A full profile, or nothing for a name the roster does not know.
    static std::optional<std::string> details(const std::string& apiName, const std::string& lang,
                                              const std::string& uploadsUrl,
                                              const std::string& origin);
};

}  // namespace demo
