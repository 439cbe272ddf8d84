#pragma once

#include <utility>

#include "AudioService.h"
#include "CalendarService.h"
#include "Clock.h"
#include "DeviceInfo.h"
#include "DialogService.h"
#include "FileSystem.h"
#include "FontMetrics.h"
#include "HttpClient.h"
#include "ImageDecoder.h"
#include "LocalNotificationService.h"
#include "NativeApplication.h"
#include "NativeStage.h"
#include "PushService.h"
#include "Renderer.h"
#include "ScannerService.h"
#include "SocialService.h"
#include "SystemLinks.h"
#include "WebViewService.h"

namespace platform {

// Every native service the app uses, borrowed from the shell (desktop) or sim::World (tests).
// The contract: `dialogs` and `device` may be null where the platform has no such service,
// and `localNotifications` where it has no notification centre (the app then tells the user
// itself); every other port is set. The app and the stage check that once, where they receive
// the platform, so no code below them tests those ports for null.
struct Platform {
    NativeApplication* application = nullptr;
    NativeStage* stage = nullptr;
    Clock* clock = nullptr;
    FileSystem* files = nullptr;
    HttpClient* http = nullptr;
    FontMetrics* fonts = nullptr;
    ImageDecoder* images = nullptr;
    Renderer* renderer = nullptr;
    DialogService* dialogs = nullptr;
    DeviceInfo* device = nullptr;
    PushService* push = nullptr;
    ScannerService* scanner = nullptr;
    WebViewService* webViews = nullptr;
    SocialService* social = nullptr;
    AudioService* audio = nullptr;
    SystemLinks* links = nullptr;
    CalendarService* calendar = nullptr;
    LocalNotificationService* localNotifications = nullptr;

    // The name of the first port the contract does not call optional that is not set, or
    // nullptr when every one is.
    const char* missingPort() const {
        const std::pair<const char*, const void*> required[] = {
            {"application", application},
            {"stage", stage},
            {"clock", clock},
            {"files", files},
            {"http", http},
            {"fonts", fonts},
            {"images", images},
            {"renderer", renderer},
            {"push", push},
            {"scanner", scanner},
            {"webViews", webViews},
            {"social", social},
            {"audio", audio},
            {"links", links},
            {"calendar", calendar},
        };
        for (const auto& [name, port] : required) {
            if (!port) {
                return name;
            }
        }
        return nullptr;
    }
};

}  // namespace platform
