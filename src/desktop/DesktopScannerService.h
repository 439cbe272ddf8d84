#pragma once

#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "ZbarDecoder.h"
#include "platform/ScannerService.h"

namespace desktop {

// The code scanner on a desktop, with zbar: camera frames in a scanner view when the machine
// has a camera, otherwise a picture file the user picks (or the one given for the next scan,
// for scripted runs). A desktop asks no camera permission: the request is granted.
class DesktopScannerService : public platform::ScannerService {
public:
    DesktopScannerService() = default;
    ~DesktopScannerService() override;

    struct PictureDialogTexts {
        QString title;
        QString filter;
    };
    // The picture dialog speaks the device's language (German or English).
    static PictureDialogTexts pictureDialogTexts(const std::string& language);

    void setWindow(QWidget* window) { mWindow = window; }
    void setLanguage(std::string language) { mLanguage = std::move(language); }
    // The next scan reads this picture instead of asking.
    void setScanImage(std::string path) { mScanImage = std::move(path); }

    bool isSupported() const override { return true; }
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

    bool isScanning() const { return mScanning; }

private:
    void later(std::function<void()> action);
    void decodePicture(const QString& path, const platform::ScanOptions& options);
    void finish(const std::optional<ZbarDecoder::Code>& code);
    void report(platform::ScanReport report);
    void close();

    QObject mContext;
    QPointer<QWidget> mWindow;
    std::string mScanImage;
    std::string mLanguage;
    Authorisation mStatus = Authorisation::NotDetermined;
    bool mScanning = false;
    QPointer<QWidget> mView;  // the camera's, from the media library
    QPointer<QFileDialog> mDialog;
    platform::Signal<Authorisation> mChange;
    platform::Signal<const platform::ScanReport&> mReport;
};

}  // namespace desktop
