/*
 * Shows one native dialog through the dialog service and passes its outcome to the handlers.
 * mShowing ties show(), dismiss() and the service callbacks together: whichever ends the dialog
 * first clears it, and later ones do nothing. After that show() may be called again.
 */
#include "managers/NativeDialog.h"

#include "Log.h"

namespace app {

NativeDialog::NativeDialog(platform::DialogService& service, Kind kind, std::string title,
                           std::string message, std::vector<platform::DialogOption> options,
                           bool cancelable)
    : mService(service),
      mKind(kind),
      mTitle(std::move(title)),
      mMessage(std::move(message)),
      mOptions(std::move(options)),
      mCancelable(cancelable) {}

void NativeDialog::show() {
    if (mShowing) {
        return;
    }
    mShowing = true;
    // The service's callback owns the dialog while it is shown, so callers may let go of it.
    auto self = shared_from_this();
    if (mKind == Kind::Progress) {
        std::optional<std::string> cancelLabel;
        if (mCancelable) {
            // No value means not cancelable; a cancelable dialog without options still passes an
            // empty label.
            cancelLabel = mOptions.empty() ? std::string() : mOptions.front().label;
        }
        mId = mService.showProgress(mTitle, mMessage, cancelLabel, [self] {
            if (!self->mShowing) {
                return;
            }
            self->mShowing = false;
            if (self->mOnCancel) {
                self->mOnCancel();
            }
        });
        return;
    }
    mId = mService.showAlert(mTitle, mMessage, mOptions, [self](int index) {
        if (!self->mShowing) {
            return;
        }
        self->mShowing = false;
        if (self->mOnClose) {
            self->mOnClose(index);
        }
    });
}

void NativeDialog::dismiss() {
    if (!mShowing) {
        return;
    }
    // Cleared before the service call, so a callback that the dismissal sets off runs neither
    // onClose nor onCancel.
    mShowing = false;
    mService.dismiss(mId);
}

}  // namespace app
