#pragma once

#include <QPointer>
#include <QWidget>
#include <map>

#include "platform/DialogService.h"

namespace desktop {

// Native dialogs as Qt dialogs over the window: a busy progress dialog with an optional
// cancel button, a message box with the app's options in order, and a fading toast. None of
// them blocks the loop.
class DesktopDialogService : public platform::DialogService {
public:
    explicit DesktopDialogService(QWidget* window = nullptr) : mWindow(window) {}
    ~DesktopDialogService() override;

    void setWindow(QWidget* window) { mWindow = window; }
    void setTheme(const std::string& theme) override { mTheme = theme; }
    DialogId showProgress(const std::string& title, const std::string& message,
                          const std::optional<std::string>& cancelLabel,
                          std::function<void()> onCancel) override;
    DialogId showAlert(const std::string& title, const std::string& message,
                       const std::vector<platform::DialogOption>& options,
                       std::function<void(int index)> onClose) override;
    void dismiss(DialogId id) override;
    void showToast(const std::string& message) override;

    const std::string& theme() const { return mTheme; }
    std::size_t openDialogs() const;

private:
    QPointer<QWidget> mWindow;
    std::string mTheme;
    DialogId mNext = 0;
    std::map<DialogId, QPointer<QWidget>> mDialogs;
};

}  // namespace desktop
