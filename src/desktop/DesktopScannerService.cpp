/*
 * Runs one scan at a time from one of three sources: a preset picture, the camera view of the
 * media plugin, or a picture the user picks. All of them end in finish(), which closes what was
 * open and emits the result followed by Stopped. The scanning flag is the guard throughout:
 * callbacks that arrive after a scan has ended find it false and do nothing. Started is queued on
 * the event loop, so startScan() returns before listeners hear of it.
 */
#include "DesktopScannerService.h"

#include <QTimer>
#include <cstdio>

#include "MediaPlugin.h"

namespace desktop {

DesktopScannerService::~DesktopScannerService() {
    close();
}

// Runs the action on a later turn of the event loop. With mContext as its context, an action still
// pending when the service is destroyed is dropped instead of reaching a dead object.
void DesktopScannerService::later(std::function<void()> action) {
    QTimer::singleShot(0, &mContext, std::move(action));
}

void DesktopScannerService::requestAccess() {
    later([this] {
        mStatus = Authorisation::Authorised;
        mChange.emit(mStatus);
    });
}

bool DesktopScannerService::startScan(const platform::ScanOptions& options) {
    if (mScanning) {
        return false;
    }
    if (!mScanImage.empty()) {
        // Emptying the path as it is read makes it valid for one scan; the next one goes to the
        // camera or the dialog.
        const QString path = QString::fromStdString(std::exchange(mScanImage, {}));
        mScanning = true;
        later([this] { report({platform::ScanReport::Kind::Started, {}, 0}); });
        // Queued after Started so that the result cannot overtake it. The options are copied
        // because the caller's reference may be gone by then.
        later([this, path, options] { decodePicture(path, options); });
        return true;
    }
    const auto* media = mWindow ? MediaPlugin::instance().api() : nullptr;
    if (media && media->hasCamera && media->hasCamera()) {
        QWidget* view = media->startScannerView(
            mWindow, options,
            [this](const ZbarDecoder::Code& code) { later([this, code] { finish(code); }); },
            [this] { later([this] { finish(std::nullopt); }); });
        // A camera that gives no view is no failure: the scan falls through to the picture dialog.
        if (view) {
            mView = view;
            mScanning = true;
            later([this] { report({platform::ScanReport::Kind::Started, {}, 0}); });
            return true;
        }
    }
    // No camera: the code comes from a picture of it.
    const auto texts = pictureDialogTexts(mLanguage);
    auto* dialog = new QFileDialog(mWindow, texts.title, QString(), texts.filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::fileSelected, &mContext,
                     [this, options](const QString& path) { decodePicture(path, options); });
    QObject::connect(dialog, &QFileDialog::rejected, &mContext, [this] { finish(std::nullopt); });
    mDialog = dialog;
    mScanning = true;
    // open() returns at once, unlike exec(), so the caller is not held up while the user chooses.
    dialog->open();
    later([this] { report({platform::ScanReport::Kind::Started, {}, 0}); });
    return true;
}

DesktopScannerService::PictureDialogTexts DesktopScannerService::pictureDialogTexts(
    const std::string& language) {
    const QString pictures = QStringLiteral("(*.png *.jpg *.jpeg *.bmp *.gif)");
    // Tests the start of the string: "de" and "de-AT" both get German, while an empty language
    // gets English.
    if (language.rfind("de", 0) == 0) {
        return {QStringLiteral("Foto eines QR- oder Strichcodes"),
                QStringLiteral("Bilder ") + pictures + QStringLiteral(";;Alle Dateien (*)")};
    }
    return {QStringLiteral("Picture of a QR code or bar code"),
            QStringLiteral("Pictures ") + pictures + QStringLiteral(";;All files (*)")};
}

void DesktopScannerService::decodePicture(const QString& path,
                                          const platform::ScanOptions& options) {
    // The scan may have been disposed of between queuing and running.
    if (!mScanning) {
        return;
    }
    auto code = ZbarDecoder(options.symbologies).decodeFile(path);
    if (!code) {
        std::fprintf(stderr, "velantis: no code found in %s\n", path.toLocal8Bit().constData());
    }
    finish(code);
}

// A found code, or the user's cancel (also a picture in which no code could be read).
void DesktopScannerService::finish(const std::optional<ZbarDecoder::Code>& code) {
    if (!mScanning) {
        return;
    }
    // Cleared before close(): closing a visible dialog rejects it, which calls finish() again, and
    // that second call must not report a cancel.
    mScanning = false;
    close();
    if (code) {
        report({platform::ScanReport::Kind::Found, code->text, code->symbology});
    } else {
        report({platform::ScanReport::Kind::Cancelled, {}, 0});
    }
    // A listener may start a new scan on the report above; its Started is queued and so comes
    // after this Stopped.
    report({platform::ScanReport::Kind::Stopped, {}, 0});
}

void DesktopScannerService::report(platform::ScanReport report) {
    mReport.emit(report);
}

void DesktopScannerService::close() {
    if (mView) {
        // Hidden at once, because the deletion waits for the event loop.
        mView->hide();
        mView->deleteLater();
    }
    if (mDialog) {
        mDialog->close();
    }
}

void DesktopScannerService::dispose() {
    // As in finish(), the flag goes first, so the dialog's rejection is ignored and the scan ends
    // without a Cancelled or Stopped report.
    mScanning = false;
    close();
}

}  // namespace desktop
