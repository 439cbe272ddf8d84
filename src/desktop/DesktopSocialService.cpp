/*
 * Turns share requests into links or clipboard text. Mail, Facebook and tweets each have a static
 * function that builds the link and a method that opens it through the system links, so the links
 * can be had without opening anything. The generic share copies its text and confirms with a
 * toast. HTML is reduced to plain text on the way wherever the caller marks it as such.
 */
#include "DesktopSocialService.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QUrl>

#include "platform/HttpClient.h"

namespace desktop {

namespace {
// mailto: wants %20 for blanks, not the form encoding's '+'.
std::string percentEncode(const std::string& text) {
    // Also encodes the characters that divide the link: a subject "A & B" becomes A%20%26%20B, so
    // the ampersand does not start a new field.
    return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}
}  // namespace

// Both services are borrowed and must outlive this object; the dialogs may be null.
DesktopSocialService::DesktopSocialService(platform::SystemLinks& links,
                                           platform::DialogService* dialogs)
    : mLinks(links), mDialogs(dialogs) {}

std::string DesktopSocialService::plainText(const std::string& html) {
    QString text = QString::fromStdString(html);
    // Line breaks go first, since the next step removes all remaining tags: <b>Hi</b><br/>you
    // becomes "Hi", a line feed and "you".
    text.replace(QRegularExpression("<br\\s*/?>", QRegularExpression::CaseInsensitiveOption), "\n");
    text.remove(QRegularExpression("<[^>]*>"));
    return text.toStdString();
}

std::string DesktopSocialService::mailLink(const platform::MailShare& mail) {
    const std::string body = mail.html ? plainText(mail.body) : mail.body;
    return "mailto:" + percentEncode(mail.recipient) + "?subject=" + percentEncode(mail.subject) +
           "&body=" + percentEncode(body);
}

std::string DesktopSocialService::facebookLink(const std::string& url, const std::string& text) {
    return std::string(FACEBOOK_SHARE) + "?" +
           platform::encodeVariables({{"u", url}, {"quote", text}});
}

std::string DesktopSocialService::tweetLink(const std::string& text) {
    return std::string(TWEET_SHARE) + "?" + platform::encodeVariables({{"text", text}});
}

void DesktopSocialService::composeMail(const platform::MailShare& mail) {
    mLinks.open(mailLink(mail));
}

void DesktopSocialService::shareFacebook(const std::string& title, const std::string& text,
                                         const std::string& link) {
    // The link comes first in facebookLink(); title and text share the one quote field, parted by
    // a blank.
    mLinks.open(facebookLink(link, title + " " + text));
}

void DesktopSocialService::tweet(const std::string& text) {
    mLinks.open(tweetLink(text));
}

// The desktop has no share sheet: the message goes to the clipboard, ready to paste.
void DesktopSocialService::shareGeneric(const std::string& subject, const std::string& message,
                                        bool html) {
    auto* clipboard = QGuiApplication::clipboard();
    // Without a clipboard nothing is copied, so there is no toast and lastCopied() keeps its old
    // value.
    if (!clipboard) {
        return;
    }
    const std::string text = html ? plainText(message) : message;
    clipboard->setText(QString::fromStdString(subject + "\n\n" + text));
    mLastCopied = subject + "\n\n" + text;
    // Without a dialog service the copy is made silently.
    if (mDialogs) {
        mDialogs->showToast(COPIED_TOAST);
    }
}

}  // namespace desktop
