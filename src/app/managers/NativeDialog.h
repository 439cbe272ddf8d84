#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DialogService.h"

namespace app {

// A native dialog built by DialogBuilder and not yet shown. A shown dialog is kept alive by
// the dialog service until it closes, so a caller may drop its reference after show().
class NativeDialog : public std::enable_shared_from_this<NativeDialog> {
public:
    enum class Kind { Progress, Alert };

    NativeDialog(platform::DialogService& service, Kind kind, std::string title,
                 std::string message, std::vector<platform::DialogOption> options, bool cancelable);

    void show();
    void dismiss();

    // Alert: the chosen option's index (order as added), -1 when closed otherwise.
    void setOnClose(std::function<void(int index)> onClose) { mOnClose = std::move(onClose); }
    // Cancellable progress dialog: the user cancelled it.
    void setOnCancel(std::function<void()> onCancel) { mOnCancel = std::move(onCancel); }

    Kind kind() const { return mKind; }
    const std::string& title() const { return mTitle; }
    const std::string& message() const { return mMessage; }
    const std::vector<platform::DialogOption>& options() const { return mOptions; }
    bool isCancelable() const { return mCancelable; }
    bool isShowing() const { return mShowing; }

private:
    platform::DialogService& mService;
    Kind mKind;
    std::string mTitle;
    std::string mMessage;
    std::vector<platform::DialogOption> mOptions;
    bool mCancelable;
    bool mShowing = false;
    platform::DialogService::DialogId mId = 0;
    std::function<void(int)> mOnClose;
    std::function<void()> mOnCancel;
};

}  // namespace app
