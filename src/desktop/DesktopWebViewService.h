#pragma once

#include <QPointer>
#include <QWidget>

#include "DesktopImageDecoder.h"
#include "DesktopStage.h"
#include "platform/SystemLinks.h"
#include "platform/WebViewService.h"

namespace desktop {

// Web views over the stage with Qt WebEngine, or the system browser where it is missing.
class DesktopWebViewService : public platform::WebViewService {
public:
    DesktopWebViewService(DesktopStage& stage, DesktopImageDecoder& images,
                          platform::SystemLinks& links);

    void setHost(QWidget* host) { mHost = host; }
    bool isSupported() const override { return true; }
    std::unique_ptr<platform::WebView> create(platform::WebViewEvents events) override;

    static bool hasWebEngine();

private:
    DesktopStage& mStage;
    DesktopImageDecoder& mImages;
    platform::SystemLinks& mLinks;
    QPointer<QWidget> mHost;
};

}  // namespace desktop
