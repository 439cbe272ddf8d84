#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DialogOption {
    std::string label;
    int style = 0;  // platform style code (1 cancel, 3 default/confirm)
};

// Native dialogs. Results come later from the loop.
class DialogService {
public:
    using DialogId = std::uint64_t;
    virtual ~DialogService() = default;

    virtual void setTheme(
        const std::string& theme) = 0;  // "device:default:light", "material:light"
    // A cancellable progress dialog has a cancel button with the label given (the app's own
    // text, in the app's language); none when `cancelLabel` is empty.
    virtual DialogId showProgress(const std::string& title, const std::string& message,
                                  const std::optional<std::string>& cancelLabel,
                                  std::function<void()> onCancel) = 0;
    // onClose gets the index of the chosen option (order as given), or -1 when dismissed.
    virtual DialogId showAlert(const std::string& title, const std::string& message,
                               const std::vector<DialogOption>& options,
                               std::function<void(int index)> onClose) = 0;
    virtual void dismiss(DialogId id) = 0;
    virtual void showToast(const std::string& message) = 0;
};

}  // namespace platform
