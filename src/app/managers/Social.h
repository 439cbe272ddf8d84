#pragma once

#include <string>

#include "SingleInstance.h"
#include "platform/SocialService.h"

namespace app {

// Recommends the app by e-mail, on Facebook, in a tweet or through the system's share sheet.
// Each share returns whether it was handed to the service; none shows anything itself.
class Social : public SingleInstance<Social> {
public:
    explicit Social(Token);

    bool shareEmail();
    bool shareFacebook();
    bool shareTwitter();
    bool shareGeneric();
    // One match through the share sheet: its text, then the app's link.
    bool shareMatch(const std::string& text);

    static std::string title();
    static std::string text();
    static std::string link();

private:
    platform::SocialService* mService = nullptr;
};

}  // namespace app
