#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Button.h"
#include "kit/Connection.h"
#include "kit/TextFieldTextRenderer.h"

namespace app {

// An HTML text view whose links can be tapped: each time the text is rendered, an invisible
// button is laid over every line piece of every link; a tap on one dispatches "triggered"
// with the link's address. Touches on plain text pass through to what lies below.
class LinkTextField : public kit::TextFieldTextRenderer {
public:
    static constexpr const char* BUTTON_NAME = "linkTextFieldButton";
    static constexpr std::string_view EVENT_TRIGGERED = "triggered";
    static constexpr double OVERLAP = 2.5;  // a button reaches this far past its text each side

    LinkTextField();

    // When false, each link button also shows the link's text (takes effect at the next
    // rendering).
    bool hideLabel() const { return mHideLabel; }
    void setHideLabel(bool hide) { mHideLabel = hide; }

    // The buttons over the current text and their addresses.
    const std::map<const kit::Button*, std::string>& links() const { return mLinks; }

protected:
    void onTextRendered() override;

private:
    void removeLinkButtons();
    void rebuildLinkButtons();

    bool mHideLabel = true;
    std::vector<kit::Button*> mButtons;
    std::map<const kit::Button*, std::string> mLinks;
    std::vector<kit::ScopedConnection> mButtonConnections;
};

}  // namespace app
