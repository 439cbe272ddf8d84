#pragma once

#include <deque>
#include <functional>

#include "platform/ScannerService.h"

namespace sim {

// A camera that "sees" the results a test queued; unsupported until told otherwise.
class SimScannerService : public platform::ScannerService {
public:
    bool isSupported() const override { return mSupported; }
    Authorisation authorisationStatus() const override { return mStatus; }
    void requestAuthorisation(std::function<void(Authorisation)> onResult) override {
        mStatus = mAnswer;
        if (onResult) {
            onResult(mStatus);
        }
    }
    void scan(const platform::ScanOptions&,
              std::function<void(const platform::ScanResult&)> onResult) override {
        platform::ScanResult result{platform::ScanResult::Kind::Cancelled, {}, {}};
        if (!mQueued.empty()) {
            result = mQueued.front();
            mQueued.pop_front();
        }
        ++mScans;
        if (onResult) {
            onResult(result);
        }
    }

    void setSupported(bool supported) { mSupported = supported; }
    void setAuthorisation(Authorisation status) { mStatus = status; }
    void setAuthorisationAnswer(Authorisation answer) { mAnswer = answer; }
    void queueResult(platform::ScanResult result) { mQueued.push_back(std::move(result)); }
    int scans() const { return mScans; }

private:
    bool mSupported = false;
    Authorisation mStatus = Authorisation::NotDetermined;
    Authorisation mAnswer = Authorisation::Authorised;
    std::deque<platform::ScanResult> mQueued;
    int mScans = 0;
};

}  // namespace sim
