#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "SingleInstance.h"
#include "platform/ScannerService.h"
#include "platform/Subscription.h"

namespace app {

// Scans a QR code or a bar code with the rear camera, taking care of the camera permission,
// and opens what it read as a web page in place of the screen the scan started from.
class Scan : public SingleInstance<Scan> {
public:
    using Authorisation = platform::ScannerService::Authorisation;

    static constexpr std::uint32_t SCANNER_COLOUR = 0xFFFFFF;

    explicit Scan(Token) {}
    ~Scan();

    // A code that is no web address is appended to `redirectUrl`.
    void scan(std::optional<std::string> redirectUrl = std::nullopt);
    void dispose();

    bool isInitialized() const { return mIsInitialized; }
    bool isWaitingToScan() const { return mWaitingToScan; }
    bool isScanning() const { return mIsScanning; }
    const std::optional<std::string>& redirectUrl() const { return mRedirectUrl; }

    // Only a code that begins with "http://" or "https://" (in any letter case) is a web
    // address: one that merely holds such a text somewhere (a "javascript:" link, say) is not.
    static bool isWebAddress(std::string_view text);
    // The address a scanned code opens: the code itself when it is a web address, else the
    // redirect address followed by the code, provided that is a web address; else none.
    static std::optional<std::string> addressFor(const std::string& code,
                                                 const std::optional<std::string>& redirectUrl);
    static platform::ScanOptions scanOptions();
    static std::string_view authorisationName(Authorisation status);

private:
    void initialize();
    void onAuthorisationChange(Authorisation status);
    void startScan();
    void onReport(const platform::ScanReport& report);
    void onCodeFound(const std::string& code, int symbology);
    bool verifyCode(const std::string& code) const;
    static void showAlert(const std::string& title, const std::string& message);

    platform::ScannerService* mService = nullptr;
    bool mIsInitialized = false;
    bool mWaitingToScan = false;
    bool mIsScanning = false;
    std::optional<std::string> mRedirectUrl;
    platform::Subscription mAuthorisationSubscription;
    platform::Subscription mReportSubscription;
};

}  // namespace app
