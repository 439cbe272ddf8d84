#pragma once

#include "AudioService.h"
#include "CalendarService.h"
#include "Clock.h"
#include "DeviceInfo.h"
#include "DialogService.h"
#include "FileSystem.h"
#include "FontMetrics.h"
#include "HttpClient.h"
#include "ImageDecoder.h"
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
// `dialogs` and `device` may be null where the platform has no such service.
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
};

}  // namespace platform
