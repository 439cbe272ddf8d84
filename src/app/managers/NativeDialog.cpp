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
    mSelf = shared_from_this();
    std::weak_ptr<NativeDialog> weak = mSelf;
    if (mKind == Kind::Progress) {
        mId = mService.showProgress(mTitle, mMessage, mCancelable, [weak] {
            auto self = weak.lock();
            if (!self || !self->mShowing) {
                return;
            }
            self->mShowing = false;
            self->mSelf.reset();
            if (self->mOnCancel) {
                self->mOnCancel();
            }
        });
        return;
    }
    mId = mService.showAlert(mTitle, mMessage, mOptions, [weak](int index) {
        auto self = weak.lock();
        if (!self || !self->mShowing) {
            return;
        }
        self->mShowing = false;
        self->mSelf.reset();
        if (self->mOnClose) {
            self->mOnClose(index);
        }
    });
}

void NativeDialog::dismiss() {
    if (!mShowing) {
        return;
    }
    mShowing = false;
    mService.dismiss(mId);
    mSelf.reset();  // may destroy this object: nothing after this line
}

}  // namespace app
