#pragma once

#include <string>
#include <vector>

#include "platform/SocialService.h"

namespace sim {

// Records shares; unsupported until told otherwise.
class SimSocialService : public platform::SocialService {
public:
    struct Share {
        std::string kind;  // "mail", "facebook", "tweet", "sheet"
        std::string first;
        std::string second;
    };

    bool isSupported() const override { return mSupported; }
    bool supportsFacebook() const override { return mSupported && mFacebook; }
    void initFacebook(const std::string& appId) override { mFacebookAppId = appId; }
    bool composeMail(const std::string& subject, const std::string& body) override {
        return record("mail", subject, body);
    }
    bool shareFacebook(const std::string& url, const std::string& text) override {
        return record("facebook", url, text);
    }
    bool tweet(const std::string& text, const std::string& url) override {
        return record("tweet", text, url);
    }
    bool shareSheet(const std::string& text) override { return record("sheet", text, {}); }

    void setSupported(bool supported, bool facebook = true) {
        mSupported = supported;
        mFacebook = facebook;
    }
    void setAccepts(bool accepts) { mAccepts = accepts; }
    const std::string& facebookAppId() const { return mFacebookAppId; }
    const std::vector<Share>& shares() const { return mShares; }

private:
    bool record(std::string kind, std::string first, std::string second) {
        mShares.push_back({std::move(kind), std::move(first), std::move(second)});
        return mAccepts;
    }

    bool mSupported = false;
    bool mFacebook = true;
    bool mAccepts = true;
    std::string mFacebookAppId;
    std::vector<Share> mShares;
};

}  // namespace sim
