/*
 * Declares a screen that creates its parts in initialize, fits the logo in draw and lets go of the
 * scanner in dispose or on destruction. The accessors return null until initialize has run.
 */
#pragma once

#include <string_view>

#include "kit/Connection.h"
#include "views/screens/BaseScreen.h"

namespace kit {
class Button;
class ImageLoader;
class Label;
class ScrollContainer;
class Spacer;
}  // namespace kit

namespace app {

// Explains the scan-to-win competition and starts the code scanner. A scanned code opens its
// page in place of this screen.
class ScanCompetitionScreen : public BaseScreen {
public:
    static constexpr std::string_view ID = "scanCompetitionScreen";
    static constexpr double VIEW_GAP = 18;

    ~ScanCompetitionScreen() override;
    void dispose() override;

    kit::ScrollContainer* container() const { return mContainer; }
    kit::ImageLoader* logo() const { return mLogo; }
    kit::Label* headline() const { return mHeadline; }
    kit::Label* subline() const { return mSubline; }
    kit::Label* body() const { return mBody; }
    kit::Button* scanButton() const { return mScanButton; }
    kit::Spacer* spacer() const { return mSpacer; }

protected:
    void initialize() override;
    void draw() override;

private:
    // The parts belong to the display tree, which takes them over in addChild; these pointers only
    // refer to them and must not be deleted here.
    kit::ScrollContainer* mContainer = nullptr;
    kit::ImageLoader* mLogo = nullptr;
    kit::Label* mHeadline = nullptr;
    kit::Label* mSubline = nullptr;
    kit::Label* mBody = nullptr;
    kit::Button* mScanButton = nullptr;
    kit::Spacer* mSpacer = nullptr;
    kit::ScopedConnection mScanTriggered;
    // True once dispose has released the scanner, which tells the destructor to leave it alone.
    bool mDisposed = false;
};

}  // namespace app
