/*
 * Shows a label over its parent, then fades it out through an opacity effect and deletes it. The
 * static show creates it, and a timer started in the constructor leads to fadeOut.
 */
#include "Toast.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QTimer>

namespace desktop {

Toast::Toast(const QString& message, QWidget* parent) : QLabel(message, parent) {
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    // Clicks pass through to whatever lies beneath the message.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(
        QStringLiteral("background: rgba(40,40,40,220); color: white; "
                       "border-radius: 12px; padding: 10px 16px;"));
    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(1.0);
    setGraphicsEffect(effect);
    place();
    // With the toast as context, the timer's call is dropped if the parent destroys the toast
    // first.
    QTimer::singleShot(SHOWN_MS, this, [this] { fadeOut(); });
}

void Toast::show(const QString& message, QWidget* parent) {
    auto* toast = new Toast(message, parent);
    toast->QLabel::show();
    toast->raise();
}

// The width limit must precede adjustSize, and the move needs the resulting size. In a 400 by 800
// host the limit is 320 and the gap below is 80.
void Toast::place() {
    QWidget* host = parentWidget();
    const int hostWidth = host ? host->width() : 360;
    const int hostHeight = host ? host->height() : 640;
    setMaximumWidth(std::max(120, hostWidth * 4 / 5));
    adjustSize();
    move((hostWidth - width()) / 2, hostHeight - height() - hostHeight / 10);
}

void Toast::fadeOut() {
    auto* animation = new QPropertyAnimation(graphicsEffect(), "opacity", this);
    animation->setDuration(FADE_MS);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    connect(animation, &QPropertyAnimation::finished, this, &QObject::deleteLater);
    animation->start();
}

}  // namespace desktop
