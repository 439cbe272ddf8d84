/*
 * Builds NativeDialog objects from string keys and the platform's dialog service, without showing
 * them. Each factory first goes through service(), which sets the theme before the first dialog
 * exists, and returns null if there is no service. The caller shows the result and may add its own
 * handlers.
 */
#include "managers/DialogBuilder.h"

#include "managers/Environment.h"
#include "managers/Locale.h"

namespace app {

platform::DialogService* DialogBuilder::service() {
    auto* dialogs = Environment::dialog();
    // The flag is set only once a service was there to take the theme, so a call without one
    // leaves the choice to a later call. Environment must know the platform by then, because the
    // theme is not chosen again.
    if (dialogs && !mThemeApplied) {
        dialogs->setTheme(Environment::isIos() ? "device:default:light" : "material:light");
        mThemeApplied = true;
    }
    return dialogs;
}

std::shared_ptr<NativeDialog> DialogBuilder::createProgressDialog(bool cancelable) {
    auto* dialogs = instance().service();
    if (!dialogs) {
        return nullptr;
    }
    // A cancellable one names its cancel button, like the alerts, in the app's language.
    std::vector<platform::DialogOption> options;
    // When not cancelable the options stay empty, and NativeDialog passes no cancel label.
    if (cancelable) {
        options.push_back({Locale::getString("label_button_cancel"), 1});
    }
    return std::make_shared<NativeDialog>(
        *dialogs, NativeDialog::Kind::Progress, Locale::getString("alert_title_loading"),
        Locale::getString("alert_message_loading"), std::move(options), cancelable);
}

std::shared_ptr<NativeDialog> DialogBuilder::createAlert(const std::string& title,
                                                         const std::string& message) {
    auto* dialogs = instance().service();
    if (!dialogs) {
        return nullptr;
    }
    std::vector<platform::DialogOption> options = {{Locale::getString("label_button_ok"), 0}};
    return std::make_shared<NativeDialog>(*dialogs, NativeDialog::Kind::Alert,
                                          Locale::getString(title), Locale::getString(message),
                                          std::move(options), false);
}

std::shared_ptr<NativeDialog> DialogBuilder::createConfirm(const std::string& title,
                                                           const std::string& message,
                                                           std::function<void()> onConfirm,
                                                           const std::string& confirmLabel) {
    auto* dialogs = instance().service();
    if (!dialogs) {
        return nullptr;
    }
    // The order matters: the handler below recognises confirmation by index 0, not by style or
    // label.
    std::vector<platform::DialogOption> options = {
        {Locale::getString(confirmLabel), STYLE_CONFIRM},
        {Locale::getString("label_button_cancel"), STYLE_CANCEL},
    };
    auto dialog = std::make_shared<NativeDialog>(
        *dialogs, NativeDialog::Kind::Alert, Locale::getString(title), Locale::getString(message),
        std::move(options), false);
    // Cancel arrives as 1 and closing without a choice as -1, so neither runs onConfirm. A caller
    // that sets its own onClose replaces this handler and with it the confirm action.
    dialog->setOnClose([onConfirm = std::move(onConfirm)](int index) {
        if (index == 0 && onConfirm) {
            onConfirm();
        }
    });
    return dialog;
}

}  // namespace app
