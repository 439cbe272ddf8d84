#pragma once

#include <functional>
#include <memory>
#include <string>

#include "SingleInstance.h"
#include "managers/NativeDialog.h"

namespace app {

// Factories for the native dialogs. Titles, messages and labels are string keys (or ready
// texts). Each returns null when the platform has no dialog service; the caller then shows
// nothing.
class DialogBuilder : public SingleInstance<DialogBuilder> {
public:
    static constexpr int STYLE_CANCEL = 1;
    static constexpr int STYLE_CONFIRM = 3;

    explicit DialogBuilder(Token) {}

    static std::shared_ptr<NativeDialog> createProgressDialog(bool cancelable = false);
    static std::shared_ptr<NativeDialog> createAlert(const std::string& title,
                                                     const std::string& message);
    // Confirm first, cancel second; only the confirm option runs onConfirm.
    static std::shared_ptr<NativeDialog> createConfirm(
        const std::string& title, const std::string& message, std::function<void()> onConfirm,
        const std::string& confirmLabel = "label_button_confirm");

private:
    // The dialog service with the one theme applied, chosen on first use.
    platform::DialogService* service();

    bool mThemeApplied = false;
};

}  // namespace app
