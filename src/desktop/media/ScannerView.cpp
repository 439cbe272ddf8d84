/*
 * Shows camera frames in a label and passes some of them to the decoder until a code is found or
 * cancel is pressed. start() connects the camera through the session to the sink, whose signal
 * drives onFrame(). The cancel button and the frame path share mDone, so at most one of the two
 * callbacks runs, and only once.
 */
#include "ScannerView.h"

#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoFrame>

namespace desktop {

namespace {

QString rgb(std::uint32_t colour) {
    // name() leaves out alpha: 0x336699 becomes "#336699".
    return QColor::fromRgb(static_cast<QRgb>(colour)).name();
}

QCameraDevice chooseCamera(bool rear) {
    const auto cameras = QMediaDevices::videoInputs();
    const auto wanted = rear ? QCameraDevice::BackFace : QCameraDevice::FrontFace;
    for (const auto& camera : cameras) {
        if (camera.position() == wanted) {
            return camera;
        }
    }
    // With no camera facing the wanted way the default one serves; a null device means there is no
    // camera.
    return cameras.isEmpty() ? QCameraDevice() : QMediaDevices::defaultVideoInput();
}

}  // namespace

ScannerView::ScannerView(QWidget* parent, const platform::ScanOptions& options,
                         std::function<void(const ZbarDecoder::Code&)> onFound,
                         std::function<void()> onCancel)
    : QWidget(parent),
      mOptions(options),
      mDecoder(options.symbologies),
      mOnFound(std::move(onFound)),
      mOnCancel(std::move(onCancel)) {
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("background-color: " + rgb(options.colour) + ";");
    auto* layout = new QVBoxLayout(this);
    mPicture = new QLabel(this);
    mPicture->setAlignment(Qt::AlignCenter);
    // Without this minimum the label could not shrink below its current pixmap.
    mPicture->setMinimumSize(1, 1);
    layout->addWidget(mPicture, 1);
    auto* cancel = new QPushButton(QString::fromStdString(options.cancelLabel), this);
    cancel->setStyleSheet("color: " + rgb(options.textColour) +
                          "; border: none; font-size: 18px; padding: 12px;");
    layout->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, this, [this] {
        if (!std::exchange(mDone, true) && mOnCancel) {
            mOnCancel();
        }
    });
    if (parent) {
        setGeometry(parent->rect());
    }
}

ScannerView::~ScannerView() {
    if (mCamera) {
        mCamera->stop();
    }
}

bool ScannerView::start() {
    const QCameraDevice device = chooseCamera(mOptions.rearCamera);
    if (device.isNull()) {
        return false;
    }
    mCamera = std::make_unique<QCamera>(device);
    mSession.setCamera(mCamera.get());
    mSession.setVideoSink(&mSink);
    // With this view as context, the connection ends when the view is destroyed.
    QObject::connect(&mSink, &QVideoSink::videoFrameChanged, this,
                     [this](const QVideoFrame& frame) { onFrame(frame); });
    mSinceDecode.start();
    mCamera->start();
    show();
    raise();
    return true;
}

void ScannerView::onFrame(const QVideoFrame& frame) {
    if (mDone) {
        return;
    }
    const QImage image = frame.toImage();
    mPicture->setPixmap(QPixmap::fromImage(image).scaled(mPicture->size(), Qt::KeepAspectRatio));
    // At 30 frames a second, about every fifth frame is decoded (167 ms), while the picture
    // follows each one.
    if (mSinceDecode.elapsed() < DECODE_INTERVAL_MS) {
        return;
    }
    mSinceDecode.restart();
    if (auto code = mDecoder.decode(image)) {
        // One result: the scanner closes after the first code.
        mDone = true;
        // mDone is already set, so a cancel click during the callback does nothing.
        if (mOnFound) {
            mOnFound(*code);
        }
    }
}

}  // namespace desktop
