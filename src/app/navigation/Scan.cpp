/*
 * Takes a scan from permission to result. scan() sets the scanner up on first use, then starts at
 * once, asks for access and waits, or shows an alert; the authorisation callback resumes a waiting
 * scan. A found code becomes an address through addressFor and opens through ScreenNavigator as a
 * menu item made on the spot. dispose() returns everything to the uninitialised state, so a later
 * scan() sets up again.
 */
#include "navigation/Scan.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "AppTheme.h"
#include "Log.h"
#include "managers/DialogBuilder.h"
#include "managers/Environment.h"
#include "managers/Locale.h"
#include "models/MenuModel.h"
#include "navigation/ScreenNavigator.h"
#include "tools/hasWebHost.h"

namespace app {

namespace {

// The size check has to come first, since std::equal would read past the end of a text shorter
// than the prefix. The casts matter because tolower is undefined for negative char values.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

Scan::~Scan() {
    // The port may outlive this instance; it must not call back into it.
    mReportSubscription.reset();
    mAuthorisationSubscription.reset();
}

bool Scan::isWebAddress(std::string_view text) {
    return startsWithNoCase(text, "http://") || startsWithNoCase(text, "https://");
}

std::optional<std::string> Scan::addressFor(const std::string& code,
                                            const std::optional<std::string>& redirectUrl) {
    // An address without a host is no web address: the scanner says the code is invalid.
    if (isWebAddress(code)) {
        return hasWebHost(code) ? std::optional(code) : std::nullopt;
    }
    // Reached only by codes that do not begin with a web scheme. The scheme must come from the
    // redirect address, but the host is looked for in the joined text, so the code may supply or
    // complete it.
    if (redirectUrl && isWebAddress(*redirectUrl) && hasWebHost(*redirectUrl + code)) {
        return *redirectUrl + code;
    }
    return std::nullopt;
}

// Built anew for each start, so the cancel label is looked up at that moment and not kept.
platform::ScanOptions Scan::scanOptions() {
    platform::ScanOptions options;
    options.singleResult = true;
    options.cancelLabel = Locale::getString("label_button_cancel");
    options.colour = SCANNER_COLOUR;
    options.textColour = AppTheme::COLOR_ACCENT;
    options.densityX = 1;
    options.densityY = 1;
    options.symbologies = {platform::SYMBOLOGY_QR, platform::SYMBOLOGY_I25};
    options.refocusInterval = 0;
    options.rearCamera = true;
    options.torchAutomatic = true;
    return options;
}

std::string_view Scan::authorisationName(Authorisation status) {
    switch (status) {
        case Authorisation::Authorised:
            return "authorised";
        case Authorisation::Denied:
            return "denied";
        case Authorisation::NotDetermined:
            return "not determined";
        case Authorisation::Restricted:
            return "restricted";
        // Breaks to the common return, which also serves a value outside the enumeration.
        case Authorisation::Unknown:
            break;
    }
    return "unknown";
}

void Scan::scan(std::optional<std::string> redirectUrl) {
    // Stored before the checks below, so a call that arrives while a scan waits or runs still
    // changes the redirect address used for that scan's result.
    mRedirectUrl = std::move(redirectUrl);
    if (!mIsInitialized) {
        initialize();
    }
    // Still uninitialised when the scanner is unsupported or its setup threw. The user sees
    // nothing then, and the next call tries the setup again.
    if (!mIsInitialized || mWaitingToScan || mIsScanning) {
        return;
    }
    switch (mService->authorisationStatus()) {
        case Authorisation::NotDetermined:
            // Set before asking, so that an answer delivered from within requestAccess() already
            // finds the scan waiting.
            mWaitingToScan = true;
            mService->requestAccess();
            return;
        case Authorisation::Authorised:
            startScan();
            return;
        case Authorisation::Denied:
        case Authorisation::Unknown:
        case Authorisation::Restricted:
            showAlert("alert_title_error", "alert_message_scanner_unauthorised");
            return;
    }
}

void Scan::initialize() {
    try {
        auto* service = Environment::platform().scanner;
        if (!service->isSupported()) {
            return;
        }
        mService = service;
        mAuthorisationSubscription = mService->onAuthorisationChange(
            [this](Authorisation status) { onAuthorisationChange(status); });
        mReportSubscription =
            mService->onReport([this](const platform::ScanReport& report) { onReport(report); });
        // Comes last, so the flag is true only with the service and both subscriptions in place.
        mIsInitialized = true;
    } catch (const std::exception& error) {
        Log::exception(error, this);
        // Undoes whatever was set up before the throw, so that a later scan() starts from a blank
        // state.
        mAuthorisationSubscription.reset();
        mReportSubscription.reset();
        mService = nullptr;
    }
}

// Can be called without a scan or twice in a row, as the service is touched only when initialised.
// The subscriptions go first, so a report sent while the service shuts down does not reach this
// object.
void Scan::dispose() {
    if (mIsInitialized) {
        mAuthorisationSubscription.reset();
        mReportSubscription.reset();
        mService->dispose();
        mService = nullptr;
        mIsInitialized = false;
    }
    mWaitingToScan = false;
    mIsScanning = false;
    mRedirectUrl.reset();
}

void Scan::onAuthorisationChange(Authorisation status) {
    Log::info("Scanner authorisation " + std::string(authorisationName(status)), this);
    if (status == Authorisation::Authorised && mWaitingToScan) {
        startScan();
    }
    // Any reported status ends the wait, not only a grant. A refusal shows no alert here; the next
    // scan() finds the status and shows it.
    mWaitingToScan = false;
}

// Needs mService to be set, which holds for both callers: scan() checks it, and the authorisation
// callback exists only after initialisation.
void Scan::startScan() {
    mWaitingToScan = false;
    mIsScanning = mService->startScan(scanOptions());
    if (!mIsScanning) {
        showAlert("alert_title_error", "alert_message_scanner_failed");
    }
}

void Scan::onReport(const platform::ScanReport& report) {
    mIsScanning = false;
    switch (report.kind) {
        case platform::ScanReport::Kind::Found:
            onCodeFound(report.code, report.symbology);
            return;
        case platform::ScanReport::Kind::Started:
            Log::info("Scan started", this);
            return;
        case platform::ScanReport::Kind::Stopped:
            Log::info("Scan stopped", this);
            return;
        case platform::ScanReport::Kind::Cancelled:
            Log::info("Scan cancelled", this);
            return;
    }
}

bool Scan::verifyCode(const std::string&) const {
    return true;
}

void Scan::onCodeFound(const std::string& code, int symbology) {
    Log::info("Code found " + code + ", " + std::to_string(symbology), this);
    const auto address = verifyCode(code) ? addressFor(code, mRedirectUrl) : std::nullopt;
    if (!address) {
        Log::warning("No web address to open for the code " + code, this);
        showAlert("alert_title_scanner_invalid_code", "alert_message_scanner_invalid_code");
        return;
    }
    // The navigator opens menu items, so the address is wrapped in one. The external shortcut type
    // routes it to the web view screen.
    auto item = std::make_shared<MenuItem>();
    // The clock value, cut to 32 bits, gives each scan in practice a different item id, and with
    // it a screen id of its own.
    item->id = static_cast<std::int32_t>(Environment::nowMs());
    item->contentType = MenuModel::CONTENT_EXTERNAL_SHORTCUT;
    item->contentParams = *address;
    ScreenNavigator::instance().setMenuItem(item, std::nullopt, StackChange::Replace);
}

void Scan::showAlert(const std::string& title, const std::string& message) {
    // There may be no dialog to show, in which case the alert is skipped.
    if (auto alert = DialogBuilder::createAlert(title, message)) {
        alert->show();
    }
}

}  // namespace app
