/*
 * Passes a link to the desktop through a replaceable function and, when that fails, logs the link
 * and tells the user. The user's notice needs a dialog service from setNotice; until one is set, a
 * refusal is only logged.
 */
#include "DesktopSystemLinks.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

#include "Log.h"

namespace desktop {

DesktopSystemLinks::DesktopSystemLinks()
    : mOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

void DesktopSystemLinks::setNotice(platform::DialogService* dialogs, bool apple,
                                   std::string language) {
    mDialogs = dialogs;
    mApple = apple;
    mLanguage = std::move(language);
}

std::string DesktopSystemLinks::refusedText(const std::string& language) {
    // A prefix test, so "de" and "de-AT" both get German, while an empty code falls through to
    // English.
    if (language.rfind("de", 0) == 0) {
        return "Keine App auf diesem Ger\u00e4t kann diesen Link \u00f6ffnen.";
    }
    return "No app on this device can open this link.";
}

std::string DesktopSystemLinks::okLabel(const std::string& language) {
    (void)language;
    return "OK";
}

bool DesktopSystemLinks::open(const std::string& url) {
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    // The checks run in this order so that the opener only sees a well-formed address with a
    // scheme: a bare "page.html" parses as a valid relative URL but is refused here.
    if (!parsed.isValid() || parsed.scheme().isEmpty() || !mOpener(parsed)) {
        tellRefused(url);
        return false;
    }
    return true;
}

void DesktopSystemLinks::tellRefused(const std::string& url) {
    app::Log::warning("The system opened nothing for the link " + url,
                      app::LogSource("SystemLinks"));
    if (!mDialogs) {
        return;
    }
    if (mApple) {
        mDialogs->showAlert("", refusedText(mLanguage), {{okLabel(mLanguage), 3}}, [](int) {});
    } else {
        mDialogs->showToast(refusedText(mLanguage));
    }
}

}  // namespace desktop
