/*
 * Plays the scanner and its permission prompt as a small state machine driven by the test. A
 * successful start opens a scan, which a find, a cancel or a dispose closes; the first two also
 * report to listeners.
 */
#include "SimScannerService.h"

namespace sim {

void SimScannerService::requestAccess() {
    mPromptOpen = true;
    ++mPrompts;
}

void SimScannerService::answerAccess(Authorisation status) {
    mPromptOpen = false;
    // Stored before the signal, so listeners that query the status see the new one.
    mStatus = status;
    mChange.emit(status);
}

bool SimScannerService::startScan(const platform::ScanOptions& options) {
    // Kept even when the start is refused.
    mLastOptions = options;
    if (!mStartSucceeds) {
        return false;
    }
    ++mScans;
    mScanning = true;
    mPending.push_back(mClock.setTimeout(0, [this] {
        report({platform::ScanReport::Kind::Started, {}, 0});
    }));
    return true;
}

bool SimScannerService::find(const std::string& code, int symbology) {
    if (!mScanning) {
        return false;
    }
    // Closed before reporting, so a listener can start a new scan from its callback.
    mScanning = false;
    report({platform::ScanReport::Kind::Found, code, symbology});
    return true;
}

bool SimScannerService::cancel() {
    if (!mScanning) {
        return false;
    }
    mScanning = false;
    report({platform::ScanReport::Kind::Cancelled, {}, 0});
    return true;
}

void SimScannerService::dispose() {
    ++mDisposals;
    mScanning = false;
    mPromptOpen = false;
    mPending.clear();
}

void SimScannerService::report(platform::ScanReport report) {
    mReport.emit(report);
}

}  // namespace sim
