#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Subscription.h"

namespace platform {

// Symbology codes in the numbering of the ZBar library.
constexpr int SYMBOLOGY_I25 = 25;
constexpr int SYMBOLOGY_QR = 64;

struct ScanOptions {
    bool singleResult = true;  // the scanner closes after the first code
    std::string cancelLabel;
    std::uint32_t colour = 0xFFFFFF;
    std::uint32_t textColour = 0;
    int densityX = 1;
    int densityY = 1;
    std::vector<int> symbologies;
    int refocusInterval = 0;
    bool rearCamera = true;
    bool torchAutomatic = true;
};

struct ScanReport {
    enum class Kind { Found, Started, Stopped, Cancelled };
    Kind kind = Kind::Stopped;
    std::string code;   // Found only
    int symbology = 0;  // Found only
};

// The camera code scanner with its permission. Authorisation changes and reports come later
// from the loop, never inside the call that caused them.
class ScannerService {
public:
    enum class Authorisation { NotDetermined, Denied, Unknown, Restricted, Authorised };
    virtual ~ScannerService() = default;
    virtual bool isSupported() const = 0;
    virtual Authorisation authorisationStatus() const = 0;
    // Asks the user for camera access; the answer comes as an authorisation change.
    virtual void requestAccess() = 0;
    [[nodiscard]] virtual Subscription onAuthorisationChange(
        std::function<void(Authorisation)> cb) = 0;
    [[nodiscard]] virtual Subscription onReport(std::function<void(const ScanReport&)> cb) = 0;
    // Whether the scanner view opened.
    virtual bool startScan(const ScanOptions& options) = 0;
    // Closes any scan and lets go of the camera; the service can be used again afterwards.
    virtual void dispose() = 0;
};

}  // namespace platform
