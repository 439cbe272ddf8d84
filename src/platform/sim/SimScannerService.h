#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/ScannerService.h"

namespace sim {

// A camera that "sees" what the test shows it; unsupported until told otherwise. The
// permission prompt waits for the test's answer; "started" comes on the next turn of the loop.
class SimScannerService : public platform::ScannerService {
public:
    explicit SimScannerService(platform::Clock& clock) : mClock(clock) {}

    bool isSupported() const override { return mSupported; }
    Authorisation authorisationStatus() const override { return mStatus; }
    void requestAccess() override;
    platform::Subscription onAuthorisationChange(std::function<void(Authorisation)> cb) override {
        return mChange.connect(std::move(cb));
    }
    platform::Subscription onReport(std::function<void(const platform::ScanReport&)> cb) override {
        return mReport.connect(std::move(cb));
    }
    bool startScan(const platform::ScanOptions& options) override;
    void dispose() override;

    void setSupported(bool supported) { mSupported = supported; }
    void setStartSucceeds(bool succeeds) { mStartSucceeds = succeeds; }
    // The user answers the permission prompt, or (with no prompt open) changes the setting.
    void answerAccess(Authorisation status);
    bool isPromptOpen() const { return mPromptOpen; }
    // What the open scanner view reads, or the user's cancel; false when no scan is open.
    bool find(const std::string& code, int symbology);
    bool cancel();

    bool isScanning() const { return mScanning; }
    int scans() const { return mScans; }
    int prompts() const { return mPrompts; }
    int disposals() const { return mDisposals; }
    const std::optional<platform::ScanOptions>& lastOptions() const { return mLastOptions; }
    bool hasListeners() const { return !mReport.empty() || !mChange.empty(); }

private:
    void report(platform::ScanReport report);

    platform::Clock& mClock;
    bool mSupported = false;
    bool mStartSucceeds = true;
    bool mPromptOpen = false;
    bool mScanning = false;
    Authorisation mStatus = Authorisation::NotDetermined;
    int mScans = 0;
    int mPrompts = 0;
    int mDisposals = 0;
    std::optional<platform::ScanOptions> mLastOptions;
    std::vector<platform::Subscription> mPending;
    platform::Signal<Authorisation> mChange;
    platform::Signal<const platform::ScanReport&> mReport;
};

}  // namespace sim
