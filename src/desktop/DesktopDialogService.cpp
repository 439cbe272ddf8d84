/*
 * Shows dialogs without waiting for them and keeps each one in a map under a number counted up
 * from 1. An entry leaves the map when the user ends the dialog, which runs the app's callback, or
 * through dismiss, which runs none. The dialogs delete themselves on closing and can also go down
 * with their parent window, so the map holds QPointers that turn null instead of dangling.
 */
#include "DesktopDialogService.h"

#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

#include "Toast.h"

namespace desktop {

namespace {
QString qt(const std::string& text) {
    return QString::fromStdString(text);
}
}  // namespace

// The signal handlers capture this service, so each dialog is disconnected before it is deleted
// and cannot call back into a half-destroyed object.
DesktopDialogService::~DesktopDialogService() {
    for (auto& [id, dialog] : mDialogs) {
        if (dialog) {
            dialog->disconnect();
            delete dialog.data();
        }
    }
}

platform::DialogService::DialogId DesktopDialogService::showProgress(
    const std::string& title, const std::string& message,
    const std::optional<std::string>& cancelLabel, std::function<void()> onCancel) {
    // The app's own label, never Qt's translation of "Cancel", so the dialog speaks the app's
    // language.
    const bool cancelable = cancelLabel.has_value();
    // A range from 0 to 0 makes the bar a busy indicator with no end value.
    auto* dialog = new QProgressDialog(qt(message), qt(cancelLabel.value_or("")), 0, 0, mWindow);
    dialog->setWindowTitle(qt(title));
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (!cancelable) {
        dialog->setCancelButton(nullptr);
    }
    const auto id = ++mNext;
    // Closing the dialog raises "canceled" once more: the user cancelled once.
    QObject::connect(
        dialog, &QProgressDialog::canceled, dialog,
        [this, id, dialog, cancel = std::move(onCancel)] {
            // The entry goes before the callback runs, so a callback that counts dialogs or opens
            // another sees this one gone. Closing only schedules the deletion, which leaves the
            // captured callback usable.
            mDialogs.erase(id);
            dialog->close();
            if (cancel) {
                cancel();
            }
        },
        Qt::SingleShotConnection);
    mDialogs[id] = dialog;
    dialog->show();
    return id;
}

platform::DialogService::DialogId DesktopDialogService::showAlert(
    const std::string& title, const std::string& message,
    const std::vector<platform::DialogOption>& options, std::function<void(int)> onClose) {
    auto* box = new QMessageBox(mWindow);
    box->setWindowTitle(qt(title));
    box->setText(qt(message));
    box->setAttribute(Qt::WA_DeleteOnClose);
    std::vector<QAbstractButton*> buttons;
    for (const auto& option : options) {
        // The role steers button placement and the Escape key, not the reported index, which
        // follows the order of the options.
        const auto role = option.style == 1 ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        auto* button = box->addButton(qt(option.label), role);
        if (option.style == 3) {
            box->setDefaultButton(button);
        }
        buttons.push_back(button);
    }
    const auto id = ++mNext;
    QObject::connect(box, &QMessageBox::finished, box,
                     [this, id, box, buttons, close = std::move(onClose)] {
                         mDialogs.erase(id);
                         // Stays -1 when the box ends without a clicked button; with two options,
                         // a click on the second gives 1.
                         int index = -1;
                         for (std::size_t i = 0; i < buttons.size(); ++i) {
                             if (box->clickedButton() == buttons[i]) {
                                 index = static_cast<int>(i);
                             }
                         }
                         if (close) {
                             close(index);
                         }
                     });
    mDialogs[id] = box;
    box->open();
    return id;
}

void DesktopDialogService::dismiss(DialogId id) {
    auto it = mDialogs.find(id);
    if (it == mDialogs.end()) {
        return;
    }
    // The pointer is copied out because erasing destroys the map's own. Disconnecting must come
    // before closing, or the close would raise the signals that run the app's callback. An unknown
    // or already ended id is ignored.
    QPointer<QWidget> dialog = it->second;
    mDialogs.erase(it);
    if (dialog) {
        dialog->disconnect();
        dialog->close();
    }
}

void DesktopDialogService::showToast(const std::string& message) {
    Toast::show(qt(message), mWindow);
}

std::size_t DesktopDialogService::openDialogs() const {
    std::size_t count = 0;
    for (const auto& [id, dialog] : mDialogs) {
        // A dialog destroyed along with its window leaves a null entry behind, which is not
        // counted.
        count += dialog ? 1 : 0;
    }
    return count;
}

}  // namespace desktop
