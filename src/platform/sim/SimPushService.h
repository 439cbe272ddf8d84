/*
 * Stands in for the push service, with the test playing the remote side through the deliver
 * methods. Registering records the sender and, if an automatic answer is set up, schedules its
 * token on the given clock. A delivered token is stored and then sent to listeners. A notification
 * that finds no listener waits, and goes out after a later token delivery once someone listens.
 */
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/PushService.h"

namespace sim {

// Push as tests act it out: unsupported until told otherwise; tokens, errors and
// notifications are delivered by the test.
class SimPushService : public platform::PushService {
public:
    bool isSupported() const override { return mSupported; }
    void registerDevice(const std::string& senderId) override {
        // Thrown before anything is recorded, so a refused attempt does not appear in
        // registrations().
        if (mThrowOnRegister) {
            throw std::runtime_error("push registration refused");
        }
        mRegistrations.push_back(senderId);
        if (mAutoClock && !mAutoToken.empty()) {
            // The token is read when the timer fires, so one set between registering and the
            // answer is the one delivered.
            mAutoAnswer = mAutoClock->setTimeout(0, [this] { deliverToken(mAutoToken); });
        }
    }
    std::string deviceToken() const override { return mDeviceToken; }
    void setBadgeNumber(int number) override {
        mBadge = number;
        // Counted even when the number stays the same, so a test can tell repeated calls from a
        // single one.
        ++mBadgeCalls;
    }
    platform::Subscription onToken(std::function<void(const std::string&)> cb) override {
        return mToken.connect(std::move(cb));
    }
    platform::Subscription onRegistrationError(
        std::function<void(const std::string&)> cb) override {
        return mError.connect(std::move(cb));
    }
    platform::Subscription onServiceError(std::function<void(const std::string&)> cb) override {
        return mServiceError.connect(std::move(cb));
    }
    platform::Subscription onNotification(
        std::function<void(const platform::PushNotification&)> cb) override {
        return mNotification.connect(std::move(cb));
    }

    void setSupported(bool supported) { mSupported = supported; }
    // Registration is answered with `token` on the next turn of `clock`'s loop.
    void answerRegistrationWith(std::string token, platform::Clock& clock) {
        // An empty token turns the automatic answer off. The clock is only pointed to, so it must
        // still exist when a device registers.
        mAutoToken = std::move(token);
        mAutoClock = &clock;
    }
    void setThrowOnRegister(bool doThrow) { mThrowOnRegister = doThrow; }
    void deliverToken(const std::string& token) {
        // Stored before the signal goes out, so a listener that asks for deviceToken() already
        // gets the new value.
        mDeviceToken = token;
        mToken.emit(token);
        // Without a notification listener the waiting notification stays put, and the next token
        // delivery tries again.
        if (mLaunchNotification && !mNotification.empty()) {
            auto launch = std::move(*mLaunchNotification);
            // Cleared before emitting, so a listener that causes another token delivery does not
            // receive it twice.
            mLaunchNotification.reset();
            mNotification.emit(launch);
        }
    }
    void deliverError(const std::string& error) { mError.emit(error); }
    void deliverServiceError(const std::string& error) { mServiceError.emit(error); }
    // With no one listening yet (the app is not running), it is the notification the app is
    // opened with: handed over as a background one once registration succeeds.
    void deliverNotification(const platform::PushNotification& n) {
        if (mNotification.empty()) {
            // Only the latest one is kept: if A and then B arrive with nobody listening, B alone
            // is handed over. Just the payload is carried across.
            mLaunchNotification = platform::PushNotification{n.payload, false};
            return;
        }
        mNotification.emit(n);
    }
    const std::vector<std::string>& registrations() const { return mRegistrations; }
    int badge() const { return mBadge; }
    int badgeCalls() const { return mBadgeCalls; }
    // Looks at notification listeners only; those for tokens and errors do not count.
    bool hasListeners() const { return !mNotification.empty(); }

private:
    bool mSupported = false;
    bool mThrowOnRegister = false;
    int mBadge = 0;
    int mBadgeCalls = 0;
    std::string mDeviceToken;
    std::vector<std::string> mRegistrations;
    std::optional<platform::PushNotification> mLaunchNotification;
    std::string mAutoToken;
    platform::Clock* mAutoClock = nullptr;
    platform::Subscription mAutoAnswer;
    platform::Signal<const std::string&> mToken;
    platform::Signal<const std::string&> mError;
    platform::Signal<const std::string&> mServiceError;
    platform::Signal<const platform::PushNotification&> mNotification;
};

}  // namespace sim
