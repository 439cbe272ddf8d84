#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/LocalNotificationService.h"

namespace sim {

// The notification centre as tests see it: every notification shown is recorded, and the test
// acts the user who chooses one.
class SimLocalNotificationService : public platform::LocalNotificationService {
public:
    bool show(const platform::LocalNotification& notification) override {
        if (!mAvailable) {
            return false;
        }
        mShown.push_back(notification);
        return true;
    }
    platform::Subscription onChosen(std::function<void(const std::string&)> cb) override {
        return mChosen.connect(std::move(cb));
    }
    platform::Subscription onFailed(std::function<void(const std::string&)> cb) override {
        return mFailed.connect(std::move(cb));
    }

    const std::vector<platform::LocalNotification>& shown() const { return mShown; }
    // The user chooses the notification shown `index`-th (from 0); false when there is none.
    bool choose(std::size_t index) {
        if (index >= mShown.size()) {
            return false;
        }
        const std::string id = mShown[index].id;
        mChosen.emit(id);
        return true;
    }
    // A device whose notifications are switched off, or a desktop without a session bus.
    void setAvailable(bool available) { mAvailable = available; }
    void fail(const std::string& id) { mFailed.emit(id); }

private:
    bool mAvailable = true;
    std::vector<platform::LocalNotification> mShown;
    platform::Signal<const std::string&> mChosen;
    platform::Signal<const std::string&> mFailed;
};

}  // namespace sim
