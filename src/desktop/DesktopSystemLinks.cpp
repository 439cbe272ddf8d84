/*
 * Parses an address strictly and passes it to the opener only when it is valid and names a scheme;
 * otherwise the answer is false.
 */
#include "DesktopSystemLinks.h"

#include <QDesktopServices>
#include <QUrl>

namespace desktop {

DesktopSystemLinks::DesktopSystemLinks()
    : mOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

bool DesktopSystemLinks::open(const std::string& url) {
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme().isEmpty()) {
        return false;
    }
    return mOpener(parsed);
}

}  // namespace desktop
