/*
 * Plays the part of the device's runtime on the desktop, answering from a device profile and a few
 * settings. Foreground changes and keys come in through setActive() and keyDown() and go out to
 * the subscribed listeners. The desktop's own application state reaches setActive() only after
 * followDesktopState() has been called.
 */
#include "DesktopApplication.h"

#include <QGuiApplication>
#include <QLocale>
#include <cstdio>

namespace desktop {

DesktopApplication::DesktopApplication(const platform::DeviceProfile& profile, std::string language,
                                       bool debugBuild, int frameRate)
    : mProfile(profile),
      mLanguage(language.empty() ? desktopLanguage() : std::move(language)),
      mDebugBuild(debugBuild),
      mFrameRate(frameRate) {
    // The chosen language leads the list with its region filled in: "de" becomes "de_DE" and then
    // "de-DE".
    mPreferred = {
        QLocale(QString::fromStdString(mLanguage)).name().replace('_', '-').toStdString()};
    for (const auto& preferred : mProfile.preferredLanguages) {
        // rfind at position 0 tests for a prefix. With "de" chosen, the profile's "de-AT" is left
        // out and "fr-FR" is added, in the profile's order.
        if (preferred.rfind(mLanguage, 0) != 0) {
            mPreferred.push_back(preferred);
        }
    }
}

void DesktopApplication::followDesktopState() {
    // Without a Qt application there is no state to follow, and only direct setActive() calls
    // count.
    if (!qGuiApp) {
        return;
    }
    // mContext ties the connection to this object's life, so the lambda cannot run after it is
    // gone.
    QObject::connect(
        qGuiApp, &QGuiApplication::applicationStateChanged, &mContext,
        [this](Qt::ApplicationState state) { setActive(state == Qt::ApplicationActive); });
}

platform::Subscription DesktopApplication::onActivate(std::function<void()> callback) {
    return mActivate.connect(std::move(callback));
}

platform::Subscription DesktopApplication::onDeactivate(std::function<void()> callback) {
    return mDeactivate.connect(std::move(callback));
}

platform::Subscription DesktopApplication::onKeyDown(
    std::function<void(platform::KeyEvent&)> callback, int priority) {
    return mKeys.connect(std::move(callback), priority);
}

void DesktopApplication::trace(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

bool DesktopApplication::isAndroid() const {
    return mProfile.manufacturer.find("Android") != std::string::npos;
}

void DesktopApplication::setActive(bool active) {
    // mActive starts out true, so a first setActive(true) emits nothing.
    if (active == mActive) {
        return;
    }
    mActive = active;
    if (active) {
        mActivate.emit();
    } else {
        mDeactivate.emit();
    }
}

bool DesktopApplication::keyDown(std::uint32_t keyCode, bool shift) {
    platform::KeyEvent event(keyCode, shift);
    // The listeners share one event by reference, so a preventDefault() in one of them shows in
    // the result.
    mKeys.emit(event);
    return event.isDefaultPrevented();
}

std::string DesktopApplication::desktopLanguage() {
    // Keeps the part before the underscore: "de_DE" gives "de". The plain "C" locale names no
    // language, so English stands in.
    auto name = QLocale::system().name().section('_', 0, 0).toStdString();
    if (name.empty() || name == "C") {
        return "en";
    }
    return name;
}

void DesktopApplication::setFrameRate(int framesPerSecond) {
    mFrameRate = framesPerSecond;
    // The rate is stored even when nobody is set to carry it out.
    if (mApplyFrameRate) {
        mApplyFrameRate(framesPerSecond);
    }
}

}  // namespace desktop
