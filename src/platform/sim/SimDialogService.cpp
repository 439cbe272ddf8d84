/*
 * Keeps dialogs as records in the order shown, where a test plays the user. Showing one appends an
 * open record and returns its id; choose and cancelProgress close the newest open one of their
 * kind and then run its callback. Closed records stay listed until forgetClosed.
 */
#include "SimDialogService.h"

namespace sim {

platform::DialogService::DialogId SimDialogService::showProgress(
    const std::string& title, const std::string& message,
    const std::optional<std::string>& cancelLabel, std::function<void()> onCancel) {
    Record record;
    // Ids count up from 1 and are not reused after forgetClosed, so 0 never names a dialog.
    record.id = ++mNext;
    record.progress = true;
    record.title = title;
    record.message = message;
    record.cancelable = cancelLabel.has_value();
    record.cancelLabel = cancelLabel.value_or("");
    record.onCancel = std::move(onCancel);
    mDialogs.push_back(std::move(record));
    return mNext;
}

platform::DialogService::DialogId SimDialogService::showAlert(
    const std::string& title, const std::string& message,
    const std::vector<platform::DialogOption>& options, std::function<void(int)> onClose) {
    Record record;
    record.id = ++mNext;
    record.title = title;
    record.message = message;
    record.options = options;
    record.onClose = std::move(onClose);
    mDialogs.push_back(std::move(record));
    return mNext;
}

// Closing from the app's side runs neither callback, and an unknown id changes nothing.
void SimDialogService::dismiss(DialogId id) {
    for (auto& record : mDialogs) {
        if (record.id == id) {
            record.open = false;
        }
    }
}

std::vector<const SimDialogService::Record*> SimDialogService::openDialogs() const {
    // The pointers lead into mDialogs, so they hold only until a dialog is added or forgotten.
    std::vector<const Record*> open;
    for (const auto& record : mDialogs) {
        if (record.open) {
            open.push_back(&record);
        }
    }
    return open;
}

SimDialogService::Record* SimDialogService::newestOpen(bool progress) {
    for (auto it = mDialogs.rbegin(); it != mDialogs.rend(); ++it) {
        if (it->open && it->progress == progress) {
            return &*it;
        }
    }
    return nullptr;
}

bool SimDialogService::choose(int index) {
    auto* record = newestOpen(false);
    if (!record) {
        return false;
    }
    record->open = false;
    // Copied because a dialog added by the callback can move the vector's storage, which would
    // leave record dangling. The record is closed beforehand, so a nested choose does not pick it
    // again.
    auto onClose = record->onClose;  // the callback may show further dialogs
    if (onClose) {
        onClose(index);
    }
    return true;
}

bool SimDialogService::cancelProgress() {
    auto* record = newestOpen(true);
    // Only the newest open progress dialog counts: if it has no cancel label, an older one that
    // could be cancelled is not tried.
    if (!record || !record->cancelable) {
        return false;
    }
    record->open = false;
    auto onCancel = record->onCancel;
    if (onCancel) {
        onCancel();
    }
    return true;
}

void SimDialogService::forgetClosed() {
    mToasts.clear();
    std::erase_if(mDialogs, [](const Record& record) { return !record.open; });
}

}  // namespace sim
