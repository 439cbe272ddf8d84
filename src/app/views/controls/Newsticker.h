#pragma once

#include <optional>
#include <string>
#include <vector>

#include "controls/AutoSizingControl.h"
#include "kit/Animatable.h"
#include "kit/Connection.h"
#include "kit/JugglerRegistration.h"

namespace kit {
class Button;
class Image;
class TextFieldTextRenderer;
}  // namespace kit

namespace app {

class Navigation;

// The strip of live messages above the menu: centred while they fit, otherwise running from
// right to left in an endless loop. A tap opens the menu item the messages link to. While the
// fan keeps results hidden, the strip (whose messages are results) takes no room at all.
class Newsticker : public AutoSizingControl, public kit::Animatable {
public:
    static constexpr double SPEED = 0.5;
    static constexpr double GAP = 12;

    explicit Newsticker(Navigation& navigation);
    ~Newsticker() override;

    const std::vector<kit::TextFieldTextRenderer*>& fields() const { return mFields; }
    bool isScrolling() const { return mClock.active(); }
    kit::Button* button() const { return mButton; }

    void advanceTime(double seconds) override;
    void dispose() override;

protected:
    void initialize() override;
    void draw() override;
    void measure(bool needsWidth, bool needsHeight) override;

private:
    void onPieces(const std::vector<std::string>& pieces);
    void tellNewMessage(const std::vector<std::string>& pieces);
    void showPieces();
    void layoutFields();
    void onTap();

    Navigation& mNavigation;
    std::optional<std::vector<std::string>> mPieces;
    std::string mUntold;  // a new message for the live region
    std::vector<kit::TextFieldTextRenderer*> mFields;
    kit::Button* mButton = nullptr;
    kit::Image* mLine = nullptr;
    kit::JugglerRegistration mClock;
    kit::ScopedConnection mComplete;
    kit::ScopedConnection mTap;
    kit::ScopedConnection mSwitchesChange;
};

}  // namespace app
