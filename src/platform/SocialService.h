#pragma once

#include <string>

namespace platform {

class SocialService {
public:
    virtual ~SocialService() = default;
    virtual bool isSupported() const = 0;
    virtual bool supportsFacebook() const = 0;
    virtual void initFacebook(const std::string& appId) = 0;
    // Each returns false when no app on the device can take the share.
    virtual bool composeMail(const std::string& subject, const std::string& body) = 0;
    virtual bool shareFacebook(const std::string& url, const std::string& text) = 0;
    virtual bool tweet(const std::string& text, const std::string& url) = 0;
    virtual bool shareSheet(const std::string& text) = 0;
};

}  // namespace platform
