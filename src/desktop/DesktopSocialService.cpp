#include "DesktopSocialService.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

#include "platform/HttpClient.h"

namespace desktop {

namespace {
// mailto: wants %20 for blanks, not the form encoding's '+'.
std::string percentEncode(const std::string& text) {
    return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}
}  // namespace

DesktopSocialService::DesktopSocialService(platform::SystemLinks& links,
                                           platform::DialogService* dialogs)
    : mLinks(links), mDialogs(dialogs) {}

std::string DesktopSocialService::mailLink(const std::string& subject, const std::string& body) {
    return "mailto:?subject=" + percentEncode(subject) + "&body=" + percentEncode(body);
}

std::string DesktopSocialService::facebookLink(const std::string& url, const std::string& text) {
    return std::string(FACEBOOK_SHARE) + "?" +
           platform::encodeVariables({{"u", url}, {"quote", text}});
}

std::string DesktopSocialService::tweetLink(const std::string& text, const std::string& url) {
    platform::FormVariables variables{{"text", text}};
    if (!url.empty()) {
        variables.emplace_back("url", url);
    }
    return std::string(TWEET_SHARE) + "?" + platform::encodeVariables(variables);
}

bool DesktopSocialService::composeMail(const std::string& subject, const std::string& body) {
    return mLinks.open(mailLink(subject, body));
}

bool DesktopSocialService::shareFacebook(const std::string& url, const std::string& text) {
    return mLinks.open(facebookLink(url, text));
}

bool DesktopSocialService::tweet(const std::string& text, const std::string& url) {
    return mLinks.open(tweetLink(text, url));
}

bool DesktopSocialService::shareSheet(const std::string& text) {
    auto* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        return false;
    }
    clipboard->setText(QString::fromStdString(text));
    if (mDialogs) {
        mDialogs->showToast(COPIED_TOAST);
    }
    return true;
}

}  // namespace desktop
