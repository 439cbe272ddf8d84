#pragma once

#include <string>

#include "kit/Animatable.h"
#include "kit/JugglerRegistration.h"
#include "kit/LayoutGroup.h"

namespace kit {
class TextBlockTextRenderer;
}

namespace app {

// A one-line title that stands centred when it fits and otherwise runs out to the left and
// comes back in from the right edge, for as long as it is shown.
class Ticker : public kit::LayoutGroup, public kit::Animatable {
public:
    static constexpr double SPEED = 0.5;

    Ticker();
    ~Ticker() override;

    const std::string& text() const { return mText; }
    void setText(const std::string& text);
    bool isScrolling() const { return mClock.active(); }
    kit::TextBlockTextRenderer* textField() const { return mField; }

    void advanceTime(double seconds) override;
    void dispose() override;

protected:
    void initialize() override;
    void draw() override;
    void onStageChanged(kit::Stage* previous) override;

private:
    std::string mText;
    kit::TextBlockTextRenderer* mField = nullptr;
    kit::JugglerRegistration mClock;
};

}  // namespace app
