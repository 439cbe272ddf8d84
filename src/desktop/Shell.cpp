/*
 * Runs the app in a desktop window that stands in for a device screen. The constructor builds the
 * platform from the options, attaches it to the app's environment and creates the window with its
 * view, input and accessibility. run() then starts the app, at once or when the backend reports
 * back, and queues the scripted items, taps, keys and the screenshot as timers that fire inside
 * the event loop. Finished frames come back through the renderer's callback, which updates the
 * view. On quitting, the app's objects are released before the window and the platform.
 */
#include "Shell.h"

#include <QApplication>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <cstdio>
#include <map>

#include "Globals.h"
#include "KeptPictureStore.h"
#include "ProgramLayout.h"
#include "RasterStageView.h"
#include "SingleInstance.h"
#include "StageView.h"
#include "kit/DeviceCapabilities.h"
#include "kit/ScreenDensityScaleManager.h"
#include "managers/Environment.h"
#include "models/MenuModel.h"
#include "navigation/ScreenNavigator.h"

namespace desktop {

namespace {
constexpr double SCREEN_SHARE = 0.9;  // of the desktop a device window may cover

bool offscreen() {
    return QGuiApplication::platformName() == QStringLiteral("offscreen") ||
           QGuiApplication::platformName() == QStringLiteral("minimal");
}

// The stage is painted with QPainter either way; the raster view repaints only what changed,
// so the GL view is kept for those who ask for it.
bool openGlWorks() {
    if (offscreen() || !qEnvironmentVariableIsSet("VELANTIS_GL")) {
        return false;
    }
    QOpenGLContext context;
    // The context serves only as a trial and is gone on return; the view does not use it.
    return context.create();
}

int displayFrameRate() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double rate = screen ? screen->refreshRate() : 60.0;
    // No screen, or a rate outside 20 to 240, gives 60; a rate of 59.94 rounds to 60 and 144 stays
    // as it is.
    return rate >= 20 && rate <= 240 ? static_cast<int>(std::lround(rate)) : 60;
}
}  // namespace

// Called while the constructor is still initialising mPlatform, so it has to work from the options
// alone and must not touch the platform.
DesktopPlatform::Config Shell::configFor(const ShellOptions& options) {
    DesktopPlatform::Config config;
    // The result is dereferenced at once: options.device has to name an existing profile by the
    // time it gets here.
    config.profile = *platform::DeviceProfile::byName(options.device);
    config.profile.debugBuild = options.debug;
    config.language = options.language;
    config.textScale = options.textScale;
    config.debugBuild = options.debug;
    config.applicationDirectory = cli::ProgramLayout::ofThisProgram().packageFolder();
    config.storageDirectory = DesktopFileSystem::defaultStorageDirectory();
    config.cacheDirectory = DesktopFileSystem::defaultCacheDirectory();
    config.keptPicturesDirectory = KeptPictureStore::defaultDirectory();
    config.frameRate = displayFrameRate();
    return config;
}

Shell::Shell(const ShellOptions& options) : mOptions(options), mPlatform(configFor(options)) {
    mPlatform.files().moveOldPictureCache(OLD_PICTURE_CACHE);
    // The environment holds this pointer until the destructor sets it back to null, so the
    // platform must stay in place for the whole life of the shell.
    app::Environment::attachPlatform(&mPlatform.platform());
    // The window's density follows the form factor the app will settle on.
    kit::DeviceCapabilities::tabletScreenMinimumInches = app::Environment::TABLET_MINIMUM_INCHES;
    mPlatform.stage().setPixelsPerPoint(
        kit::ScreenDensityScaleManager(mPlatform.platform()).scale());
    // Turned before the window exists, so that the first fitWindow() already measures the rotated
    // stage.
    if (mOptions.rotate) {
        mPlatform.stage().rotate();
    }
    createWindow();
}

// Calls shutDown() again in case the event loop never ran or quit. Accessibility and input were
// built around the view and go before the window, which owns it; mPlatform, being a member, is
// destroyed only after this body.
Shell::~Shell() {
    shutDown();
    mAccessibility.reset();
    mInput.reset();
    mWindow.reset();
    app::Environment::attachPlatform(nullptr);
}

void Shell::createWindow() {
    mWindow = std::make_unique<QWidget>();
    mWindow->setWindowTitle(
        QStringLiteral("Velantis \u2014 %1").arg(QString::fromStdString(mOptions.device)));
    mWindow->setAttribute(Qt::WA_AcceptTouchEvents);
    auto& renderer = mPlatform.renderer();
    auto& stage = mPlatform.stage();
    if (openGlWorks()) {
        // The window is the view's parent and deletes it, so nothing here frees mView.
        mView = new StageView(renderer, stage, mWindow.get());
    } else {
        mView = new RasterStageView(renderer, stage, mWindow.get());
    }
    mInput = std::make_unique<StageInput>(stage, mPlatform.application(), &mPlatform.clock());
    // The one filter sits on both widgets, so events are seen whether Qt delivers them to the view
    // or to the window.
    mView->installEventFilter(mInput.get());
    mWindow->installEventFilter(mInput.get());
    mInput->setOnRotate([this] { mPlatform.stage().rotate(); });
    // Screen readers find the app's elements inside the view; the keyboard moves among them.
    mView->setFocusPolicy(Qt::StrongFocus);
    // The stage is looked up at each call, because mEntry does not exist yet here and is gone
    // again after shutDown().
    mAccessibility = std::make_unique<StageAccessibility>(
        *mView, [this] { return mEntry ? mEntry->stage() : nullptr; });
    // Quitting waits for the next turn of the event loop, so the input handler that asked for it
    // can return first.
    mInput->setOnLeave([this] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
    mPlatform.attachWindow(mWindow.get());
    renderer.setFrameReady([this] {
        if (!mView) {
            return;
        }
        mAccessibility->update();
        const auto changed = mPlatform.renderer().takeChangedRect(mPlatform.stage().windowScale());
        // Only the raster view is updated in part; the GL view, or a frame without a rectangle, is
        // updated whole.
        if (changed && dynamic_cast<RasterStageView*>(mView.data())) {
            mView->update(*changed);
        } else {
            mView->update();
        }
    });
    mGeometry = stage.onGeometryChange([this] { fitWindow(); });
    mAppearance = stage.onAppearanceChange([this] { mPlatform.renderer().requestRepaint(); });
    fitWindow();
}

void Shell::fitWindow() {
    auto& stage = mPlatform.stage();
    double scale = 1;
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && !offscreen()) {
        const QRect area = screen->availableGeometry();
        // The scale never exceeds 1, and the tighter side decides. A stage of 1000 by 2000 on an
        // area of 1920 by 1080 gives 1.728 and 0.486, so the window becomes 486 by 972.
        scale = std::min({1.0, SCREEN_SHARE * area.width() / stage.stageWidth(),
                          SCREEN_SHARE * area.height() / stage.stageHeight()});
    }
    // The raster view reads this scale when it paints, so it has to agree with the size set below.
    stage.setWindowScale(scale);
    const QSize size(static_cast<int>(std::lround(stage.stageWidth() * scale)),
                     static_cast<int>(std::lround(stage.stageHeight() * scale)));
    mWindow->setFixedSize(size);
    if (mView) {
        mView->setGeometry(QRect(QPoint(0, 0), size));
        mView->update();
    }
}

int Shell::run() {
    // Made before prepare(), which may start the app at once. Its callback allows for mEntry still
    // being null.
    if (mOptions.traceStartup) {
        mTrace = std::make_unique<StartupTrace>(
            mPlatform.clock(), mPlatform.renderer(), mPlatform.images(),
            [this] { return mEntry && mEntry->interfaceBuilt(); });
    }
    prepare();
    if (!mOptions.screenshotFile.empty()) {
        // Shown where no one sees it, so that web views render their pages for the picture.
        if (offscreen()) {
            mWindow->show();
        }
        // The delay counts from here, not from the moment the app has started, which may come
        // later when a backend is launched first.
        QTimer::singleShot(static_cast<int>(mOptions.screenshotAfterMs), qApp,
                           [this] { takeScreenshot(); });
    } else {
        mPlatform.application().followDesktopState();
        mWindow->show();
        mView->setFocus();
    }
    openItems();
    scheduleTaps();
    scheduleKeys();
    // Tears the app down while the QApplication still exists, rather than leaving it to the
    // destructor.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [this] { shutDown(); });
    const int code = QApplication::exec();
    // A failed screenshot sets mExitCode, which takes precedence because quit() by itself ends the
    // loop with 0.
    return mExitCode != 0 ? mExitCode : code;
}

// Each item opens as a menu choice would, the first once start-up is over, the next ones after
// the screen before them has come in.
void Shell::openItems() {
    int atMs = OPEN_FIRST_AFTER_MS;
    for (const int id : mOptions.openItems) {
        QTimer::singleShot(atMs, qApp, [this, id] {
            // Looked up when the timer fires, not when it is queued: the menu may not exist until
            // the app has started.
            auto item =
                app::MenuModel::hasInstance() ? app::MenuModel::instance().getById(id) : nullptr;
            if (!item) {
                std::fprintf(stderr, "velantis: no menu item %d to open\n", id);
                return;
            }
            if (mTrace) {
                mTrace->opening(id);
            }
            app::ScreenNavigator::instance().setMenuItem(item);
        });
        // The delays add up, so the third item opens at the first delay plus twice the next one.
        atMs += OPEN_NEXT_AFTER_MS;
    }
}

// Each tap becomes a Began and an Ended touch at the same point with the same id. The id grows
// from tap to tap, so that taps overlapping in time stay distinct.
void Shell::scheduleTaps() {
    int id = SCRIPTED_TOUCH_ID;
    for (const auto& tap : mOptions.taps) {
        platform::NativeTouch touch;
        touch.id = id++;
        touch.x = tap.x;
        touch.y = tap.y;
        touch.phase = platform::NativeTouch::Phase::Began;
        auto send = [this](platform::NativeTouch scripted) {
            // The touch is stamped on delivery, so its time is that of the clock at that moment
            // and not the planned one.
            scripted.timeMs = mPlatform.clock().monotonicMs();
            mPlatform.stage().touch(scripted);
        };
        // The closure takes its own copy of the touch, so the change to Ended below does not reach
        // the one already queued.
        QTimer::singleShot(static_cast<int>(tap.atMs), qApp, [send, touch] { send(touch); });
        touch.phase = platform::NativeTouch::Phase::Ended;
        QTimer::singleShot(static_cast<int>(tap.atMs + ShellOptions::TAP_MS), qApp,
                           [send, touch] { send(touch); });
    }
}

void Shell::scheduleKeys() {
    static const std::map<std::string, std::pair<int, Qt::KeyboardModifiers>> KEYS = {
        {"tab", {Qt::Key_Tab, Qt::NoModifier}},
        {"shift-tab", {Qt::Key_Backtab, Qt::ShiftModifier}},
        {"enter", {Qt::Key_Return, Qt::NoModifier}},
        {"space", {Qt::Key_Space, Qt::NoModifier}},
        {"up", {Qt::Key_Up, Qt::NoModifier}},
        {"down", {Qt::Key_Down, Qt::NoModifier}},
        {"left", {Qt::Key_Left, Qt::NoModifier}},
        {"right", {Qt::Key_Right, Qt::NoModifier}},
        {"pageup", {Qt::Key_PageUp, Qt::NoModifier}},
        {"pagedown", {Qt::Key_PageDown, Qt::NoModifier}}};
    for (const auto& key : mOptions.keys) {
        const auto found = KEYS.find(key.name);
        if (found == KEYS.end()) {
            // A name not in the table is skipped without a message, and the other keys still go
            // out.
            continue;
        }
        const auto [qtKey, modifiers] = found->second;
        QTimer::singleShot(static_cast<int>(key.atMs), qApp, [this, qtKey, modifiers] {
            // The timer can outlive the input handler, which the destructor resets.
            if (mInput) {
                mInput->handleKey(qtKey, modifiers);
            }
        });
    }
}

// With a settings file no backend is launched and the app starts before this returns. Otherwise it
// starts from the backend's callback, so code after prepare() must not count on mEntry.
void Shell::prepare() {
    if (!mOptions.settingsFile.empty()) {
        applySettings();
        startApp();
        return;
    }
    const auto program =
        QCoreApplication::applicationDirPath().toStdString() + "/" + BackendProcess::PROGRAM;
    mBackend = std::make_unique<BackendProcess>(program, mOptions.contentDir);
    mBackend->setOnlyContent(mOptions.noDemoContent);
    mBackend->start(
        [this](const std::string& origin) {
            // An empty origin still starts the app, only without a demo backend set in Globals.
            if (!origin.empty()) {
                std::fprintf(stderr, "velantis: demo backend at %s\n", origin.c_str());
                app::Globals::instance().setBackendOrigin(origin);
            }
            applySettings();
            startApp();
        },
        mOptions.debug);
}

void Shell::applySettings() {
    auto& globals = app::Globals::instance();
    // The bundled settings are applied first and the file from the options second. Only a failure
    // of the latter is reported, and the app starts all the same.
    globals.applySettingsFile(mPlatform.files().applicationDirectory() + "/assets/settings.json");
    if (!mOptions.settingsFile.empty()) {
        const auto path =
            QFileInfo(QString::fromStdString(mOptions.settingsFile)).absoluteFilePath();
        if (!globals.applySettingsFile(path.toStdString())) {
            std::fprintf(stderr, "velantis: the settings file %s could not be used\n",
                         path.toLocal8Bit().constData());
        }
    }
}

// The backend the app talks to is also its push provider; a screenshot run stays out of it,
// so that it never takes the notification held for the next real start.
void Shell::preparePush() {
    const QUrl api(QString::fromStdString(app::Globals::API_BASE_URL()));
    const bool usable = mOptions.screenshotFile.empty() && api.isValid() && !api.host().isEmpty();
    // Path and query are cut from the API address, which leaves scheme, host and port. An unusable
    // address or a screenshot run sets an empty provider instead.
    mPlatform.push().setProvider(
        usable ? api.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString().toStdString()
               : std::string{});
    mPlatform.push().setDeviceId(
        mPlatform.platform().device->uniqueId("vendor", true).value_or("desktop"));
}

// Needs the settings applied first, as both paths in prepare() do, because preparePush() takes its
// address from Globals. Push and scan image are set before the app's own start.
void Shell::startApp() {
    preparePush();
    if (!mOptions.scanImage.empty()) {
        mPlatform.scanner().setScanImage(
            QFileInfo(QString::fromStdString(mOptions.scanImage)).absoluteFilePath().toStdString());
    }
    // A second call keeps the running app instead of starting another.
    if (!mEntry) {
        mEntry = AppEntry::start(mPlatform.platform());
    }
}

void Shell::takeScreenshot() {
    QImage image = mPlatform.renderer().snapshot();
    {
        // The web views lie over the stage, as on the device.
        QPainter painter(&image);
        // The enclosing block ends the painter here, before the image it draws on is saved.
        mPlatform.webViews().paintOver(painter);
    }
    const auto file = QString::fromStdString(mOptions.screenshotFile);
    if (!image.save(file, "PNG")) {
        std::fprintf(stderr, "velantis: cannot write %s\n", file.toLocal8Bit().constData());
        mExitCode = 1;
    }
    // Quits whether or not the file was written; the exit code tells the two apart.
    QCoreApplication::quit();
}

// Runs when the application is about to quit and again from the destructor, so each step must bear
// being repeated.
void Shell::shutDown() {
    // The app's objects hold subscriptions to the ports: they go first, the backend last.
    mTrace.reset();
    mEntry.reset();
    app::Instances::resetAll();
    // There is no backend when the settings came from a file. Otherwise the connections are closed
    // before the process they may lead to is stopped.
    if (mBackend) {
        mPlatform.http().closeConnections();
        mBackend->stop();
    }
}

}  // namespace desktop
