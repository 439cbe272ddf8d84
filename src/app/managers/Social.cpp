/*
 * Hands the app's recommendation to the platform's social service. The constructor keeps the
 * service pointer when the service reports itself supported, so a null mService means sharing is
 * unavailable. Each share tests that pointer first, then the matching capability, and returns
 * false without sending if either is missing.
 */
#include "managers/Social.h"

#include "Globals.h"
#include "managers/Environment.h"
#include "managers/Locale.h"

namespace app {

Social::Social(Token) {
    auto* service = Environment::platform().social;
    if (service->isSupported()) {
        mService = service;
    }
}

std::string Social::title() {
    return Locale::getString("share_title");
}

std::string Social::text() {
    return Locale::getString("share_text");
}

std::string Social::link() {
    return Globals::SHARE_URL();
}

bool Social::shareEmail() {
    if (!mService || !mService->canComposeMail()) {
        return false;
    }
    // The body separates text and link with HTML breaks, where the share sheet methods use
    // newlines.
    mService->composeMail({title(), "", text() + "<br/><br/>" + link(), true});
    return true;
}

bool Social::shareFacebook() {
    if (!mService || !mService->supportsFacebook()) {
        return false;
    }
    mService->shareFacebook(title(), text(), link());
    return true;
}

bool Social::shareTwitter() {
    if (!mService || !mService->canTweet()) {
        return false;
    }
    // A tweet carries title and link, without text().
    mService->tweet(title() + " " + link());
    return true;
}

bool Social::shareGeneric() {
    if (!mService || !mService->canShareGeneric()) {
        return false;
    }
    mService->shareGeneric(title(), text() + "\n\n" + link(), false);
    return true;
}

bool Social::shareMatch(const std::string& matchText) {
    if (!mService || !mService->canShareGeneric()) {
        return false;
    }
    mService->shareGeneric(title(), matchText + "\n\n" + link(), false);
    return true;
}

}  // namespace app
