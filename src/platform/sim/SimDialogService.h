#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/DialogService.h"

namespace sim {

// Records every dialog; tests choose an option or cancel.
class SimDialogService : public platform::DialogService {
public:
    struct Record {
        DialogId id = 0;
        bool progress = false;
        std::string title;
        std::string message;
        std::vector<platform::DialogOption> options;
        bool cancelable = false;
        std::string cancelLabel;  // of a cancellable progress dialog
        bool open = true;
        std::function<void()> onCancel;
        std::function<void(int)> onClose;
    };

    void setTheme(const std::string& theme) override { mTheme = theme; }
    DialogId showProgress(const std::string& title, const std::string& message,
                          const std::optional<std::string>& cancelLabel,
                          std::function<void()> onCancel) override;
    DialogId showAlert(const std::string& title, const std::string& message,
                       const std::vector<platform::DialogOption>& options,
                       std::function<void(int index)> onClose) override;
    void dismiss(DialogId id) override;
    void showToast(const std::string& message) override { mToasts.push_back(message); }

    const std::string& theme() const { return mTheme; }
    const std::vector<Record>& dialogs() const { return mDialogs; }
    std::vector<const Record*> openDialogs() const;
    const std::vector<std::string>& toasts() const { return mToasts; }
    // Drops the record of toasts and closed dialogs (a long run that has counted them).
    void forgetClosed();
    // The newest open alert closes with option `index`; false when there is none.
    bool choose(int index);
    // The newest open progress dialog is cancelled by the user; false when none can be.
    bool cancelProgress();

private:
    Record* newestOpen(bool progress);

    std::string mTheme;
    std::vector<Record> mDialogs;
    std::vector<std::string> mToasts;
    DialogId mNext = 0;
};

}  // namespace sim
