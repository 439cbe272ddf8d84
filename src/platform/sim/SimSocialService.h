/*
 * Stands in for the device's sharing features in tests: a share call opens nothing but appends one
 * Share to a list that a test reads back through shares(). The availability queries combine one
 * master flag with a flag per channel, all of them set by the test. The share methods don't look
 * at those flags, so a share made while its channel is closed is recorded too, and asking first is
 * left to the caller.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/SocialService.h"

namespace sim {

// Records shares; unsupported until told otherwise, then every channel is available unless
// a test closes it.
class SimSocialService : public platform::SocialService {
public:
    struct Share {
        std::string channel;  // "mail", "facebook", "tweet", "generic"
        std::string subject;  // mail and generic subject, Facebook title
        std::string text;     // mail body, Facebook text, tweet, generic message
        std::string link;     // Facebook link
        std::string recipient;
        bool html = false;
    };

    bool isSupported() const override { return mSupported; }
    // Needs both flags: after setSupported(true, false) Facebook is closed while the other
    // channels still follow their own flags.
    bool supportsFacebook() const override { return mSupported && mFacebook; }
    void initFacebook(const std::string& appId) override { mFacebookAppId = appId; }
    bool canComposeMail() const override { return mSupported && mMail; }
    bool canTweet() const override { return mSupported && mTweet; }
    bool canShareGeneric() const override { return mSupported && mGeneric; }
    void composeMail(const platform::MailShare& mail) override {
        // The braces fill Share in its declared order, so swapping two string fields there would
        // still compile and put values in the wrong place.
        mShares.push_back({"mail", mail.subject, mail.body, {}, mail.recipient, mail.html});
    }
    void shareFacebook(const std::string& title, const std::string& text,
                       const std::string& link) override {
        mShares.push_back({"facebook", title, text, link, {}, false});
    }
    void tweet(const std::string& text) override {
        mShares.push_back({"tweet", {}, text, {}, {}, false});
    }
    void shareGeneric(const std::string& subject, const std::string& message, bool html) override {
        mShares.push_back({"generic", subject, message, {}, {}, html});
    }

    // `facebook` defaults to true, so setSupported(true) also reopens a Facebook channel closed
    // earlier. The flags from setChannels() are kept.
    void setSupported(bool supported, bool facebook = true) {
        mSupported = supported;
        mFacebook = facebook;
    }
    void setChannels(bool mail, bool tweet, bool generic) {
        mMail = mail;
        mTweet = tweet;
        mGeneric = generic;
    }
    const std::string& facebookAppId() const { return mFacebookAppId; }
    const std::vector<Share>& shares() const { return mShares; }

private:
    bool mSupported = false;
    bool mFacebook = true;
    bool mMail = true;
    bool mTweet = true;
    bool mGeneric = true;
    std::string mFacebookAppId;
    std::vector<Share> mShares;
};

}  // namespace sim
