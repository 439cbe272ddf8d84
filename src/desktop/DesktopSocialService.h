#pragma once

#include <functional>
#include <string>

#include "platform/DialogService.h"
#include "platform/SocialService.h"
#include "platform/SystemLinks.h"

namespace desktop {

// Sharing on a desktop: mail through a mailto: link, Facebook and the tweet through their
// public share pages in the browser, the share sheet by copying the text to the clipboard.
class DesktopSocialService : public platform::SocialService {
public:
    static constexpr const char* FACEBOOK_SHARE = "https://www.facebook.com/sharer/sharer.php";
    static constexpr const char* TWEET_SHARE = "https://twitter.com/intent/tweet";
    static constexpr const char* COPIED_TOAST = "Copied to the clipboard";

    DesktopSocialService(platform::SystemLinks& links, platform::DialogService* dialogs);

    bool isSupported() const override { return true; }
    bool supportsFacebook() const override { return true; }
    void initFacebook(const std::string& appId) override { mFacebookAppId = appId; }
    bool canComposeMail() const override { return true; }
    bool canTweet() const override { return true; }
    bool canShareGeneric() const override { return true; }
    void composeMail(const platform::MailShare& mail) override;
    void shareFacebook(const std::string& title, const std::string& text,
                       const std::string& link) override;
    void tweet(const std::string& text) override;
    void shareGeneric(const std::string& subject, const std::string& message, bool html) override;

    // A mailto: link cannot carry HTML: line breaks become line feeds, other tags go.
    static std::string mailLink(const platform::MailShare& mail);
    static std::string facebookLink(const std::string& url, const std::string& text);
    static std::string tweetLink(const std::string& text);
    static std::string plainText(const std::string& html);

    const std::string& lastCopied() const { return mLastCopied; }

private:
    platform::SystemLinks& mLinks;
    platform::DialogService* mDialogs;
    std::string mFacebookAppId;
    std::string mLastCopied;
};

}  // namespace desktop
