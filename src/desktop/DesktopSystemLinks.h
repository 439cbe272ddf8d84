#pragma once

#include <functional>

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

private:
    Opener mOpener;
};

}  // namespace desktop
