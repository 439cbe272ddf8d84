#pragma once

#include <string>

#include "SimSession.h"
#include "platform/HttpClient.h"

namespace velantis_sim {

// Brings the app back to its menu as a user who lost their way would: the app in front, the
// network back, every dialog answered, the scanner closed, back until the root. What cannot
// be left that way is a fault of the app.
class Recovery {
public:
    // Rounds of answering and going back before the app must be on its menu: long enough for
    // a request sent into a hang before the recovery to be given up and asked again.
    static constexpr std::int64_t ROUND_MS = 1000;
    static constexpr int ROUNDS =
        static_cast<int>((platform::HttpClient::TRANSFER_TIMEOUT_MS + 30000) / ROUND_MS);

    // Empty when the app shows its menu with nothing in front of it; else what is wrong.
    // `options` follow the network's switches, for a session started later.
    static std::string run(SimSession& session, SimSession::Options& options);

private:
    static void answerDevice(SimSession& session, int round);
    static bool settled(SimSession& session);
    static std::string whatIsWrong(SimSession& session);
};

}  // namespace velantis_sim
