#pragma once

#include <functional>
#include <string>

#include "platform/DialogService.h"
#include "platform/SystemLinks.h"

class QUrl;

namespace desktop {

// Hands addresses to the desktop through QDesktopServices; nothing goes through a shell.
class DesktopSystemLinks : public platform::SystemLinks {
public:
    using Opener = std::function<bool(const QUrl&)>;

    DesktopSystemLinks();
    bool open(const std::string& url) override;

    // Tests replace the desktop with a recorder.
    void setOpener(Opener opener) { mOpener = std::move(opener); }
    // A link the desktop takes nowhere (no browser, no mail client) is logged and told to the
    // user the device's own way: a short toast on Android, an alert on iOS, in the device's
    // language (German or English).
    void setNotice(platform::DialogService* dialogs, bool apple, std::string language);
    static std::string refusedText(const std::string& language);
    static std::string okLabel(const std::string& language);

private:
    void tellRefused(const std::string& url);

    Opener mOpener;
    platform::DialogService* mDialogs = nullptr;
    bool mApple = false;
    std::string mLanguage;
};

}  // namespace desktop
