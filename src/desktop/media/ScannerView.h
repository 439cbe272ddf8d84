#pragma once

#include <QCamera>
#include <QElapsedTimer>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QVideoSink>
#include <QWidget>
#include <functional>
#include <memory>

#include "ZbarDecoder.h"
#include "platform/ScannerService.h"

namespace desktop {

// The scanner's own view over the window: the camera's picture, live, decoded a few times a
// second, and a cancel button, in the colours the scan options ask for.
class ScannerView : public QWidget {
public:
    static constexpr int DECODE_INTERVAL_MS = 150;

    ScannerView(QWidget* parent, const platform::ScanOptions& options,
                std::function<void(const ZbarDecoder::Code&)> onFound,
                std::function<void()> onCancel);
    ~ScannerView() override;

    // The camera the options ask for (the rear one by preference); false when there is none.
    bool start();

private:
    void onFrame(const QVideoFrame& frame);

    platform::ScanOptions mOptions;
    ZbarDecoder mDecoder;
    std::function<void(const ZbarDecoder::Code&)> mOnFound;
    std::function<void()> mOnCancel;
    QLabel* mPicture = nullptr;
    std::unique_ptr<QCamera> mCamera;
    QMediaCaptureSession mSession;
    QVideoSink mSink;
    QElapsedTimer mSinceDecode;
    bool mDone = false;
};

}  // namespace desktop
