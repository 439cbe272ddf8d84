#pragma once

#include <QLabel>

namespace desktop {

// A short message at the bottom of the window that fades out and deletes itself.
class Toast : public QLabel {
public:
    static constexpr int SHOWN_MS = 2000;
    static constexpr int FADE_MS = 500;

    Toast(const QString& message, QWidget* parent);
    static void show(const QString& message, QWidget* parent);

private:
    void place();
    void fadeOut();
};

}  // namespace desktop
