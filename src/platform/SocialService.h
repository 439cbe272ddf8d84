#pragma once

#include <string>

namespace platform {

struct MailShare {
    std::string subject;
    std::string recipient;  // empty: the user picks one
    std::string body;
    bool html = false;
};

// The device's sharing channels: an e-mail composer, the Facebook share dialog, a tweet sheet
// and the system's generic share sheet. The app asks whether a channel is available before it
// hands a share to it.
class SocialService {
public:
    virtual ~SocialService() = default;
    virtual bool isSupported() const = 0;
    virtual bool supportsFacebook() const = 0;
    virtual void initFacebook(const std::string& appId) = 0;
    virtual bool canComposeMail() const = 0;
    virtual bool canTweet() const = 0;
    virtual bool canShareGeneric() const = 0;

    virtual void composeMail(const MailShare& mail) = 0;
    virtual void shareFacebook(const std::string& title, const std::string& text,
                               const std::string& link) = 0;
    virtual void tweet(const std::string& text) = 0;
    virtual void shareGeneric(const std::string& subject, const std::string& message,
                              bool html) = 0;
};

}  // namespace platform
