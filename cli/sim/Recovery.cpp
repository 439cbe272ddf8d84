/*
 * Leads a session back to the root screen in rounds and says in words what still stands in the
 * way. run() first lifts the network switches and brings the app forward; then each round answers
 * the device's prompts, goes back if no dialog is open and lets time pass. whatIsWrong() serves
 * both as the test that ends the rounds and as the final result.
 */
#include "Recovery.h"

#include "kit/Stage.h"
#include "navigation/ScreenNavigator.h"

namespace velantis_sim {

std::string Recovery::run(SimSession& session, SimSession::Options& options) {
    options.offline = false;
    options.delaysMs.clear();
    options.hangs.clear();
    session.clearNetworkSwitches();
    session.activate();
    // The state is tested before each round, so an app already on its menu gets no back press.
    for (int round = 0; round < ROUNDS && !settled(session); ++round) {
        answerDevice(session, round);
        // An answer can leave or open another dialog; going back then waits for a later round.
        if (session.world().dialogs().openDialogs().empty()) {
            session.back();
        }
        session.advance(ROUND_MS);
    }
    return whatIsWrong(session);
}

void Recovery::answerDevice(SimSession& session, int round) {
    auto& world = session.world();
    if (world.scanner().isPromptOpen()) {
        world.scanner().answerAccess(platform::ScannerService::Authorisation::Denied);
    }
    if (world.scanner().isScanning()) {
        world.scanner().cancel();
    }
    // Alternately the last option (mostly the one that closes) and the first, so that an
    // alert whose last option leads back to it is left the other way.
    for (const auto* dialog : world.dialogs().openDialogs()) {
        // One dialog is answered per round, since the answer may change the list being walked.
        // With three options, round 0 chooses index 2 and round 1 index 0.
        if (dialog->progress) {
            world.dialogs().cancelProgress();
        } else if (!dialog->options.empty()) {
            world.dialogs().choose(round % 2 == 0 ? static_cast<int>(dialog->options.size()) - 1
                                                  : 0);
        } else {
            world.dialogs().choose(0);
        }
        break;
    }
}

bool Recovery::settled(SimSession& session) {
    return whatIsWrong(session).empty();
}

// The first check that fails gives the text, and an empty text means settled. The navigator's
// existence is tested first because the checks below use its instance.
std::string Recovery::whatIsWrong(SimSession& session) {
    if (!app::ScreenNavigator::hasInstance() || !session.stage()) {
        return "the app has no screens";
    }
    auto& navigator = app::ScreenNavigator::instance();
    if (navigator.activeScreenID() != navigator.rootScreenID()) {
        return "off the root: " + navigator.activeScreenID() + " stays in front of " +
               navigator.rootScreenID();
    }
    const auto dialogs = session.world().dialogs().openDialogs();
    if (!dialogs.empty()) {
        return "a dialog that cannot be closed: \"" + dialogs.front()->title + "\" \"" +
               dialogs.front()->message + "\"";
    }
    const auto popUps = session.popUps();
    if (!popUps.empty()) {
        return "a pop-up that cannot be closed: " + popUps.front().value("kind", std::string{});
    }
    if (session.visibleTexts().empty() && session.visibleImages().empty()) {
        return "a blank screen";
    }
    return {};
}

}  // namespace velantis_sim
