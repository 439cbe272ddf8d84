#include "app/AppFixture.h"
#include "controls/ExtStackScreenNavigator.h"
#include "kit/Button.h"
#include "kit/Header.h"
#include "views/controls/MenuHeader.h"

namespace nav_test {
namespace {

class PhoneHeaderTest : public AppFixture, public ::testing::WithParamInterface<const char*> {
protected:
    PhoneHeaderTest() : AppFixture(GetParam()) { boot(); }
};

// The bar keeps its height whether it shows the logo, a title or the back button, so the
// screens below it do not jump at every push and pop.
TEST_P(PhoneHeaderTest, TheHeaderKeepsItsHeightWithLogoTitleAndBackButton) {
    auto* header = app::MenuHeader::instance();
    ASSERT_NE(header, nullptr);
    const double withLogo = header->height();
    const double screensTop = navigator().navigator()->y();
    EXPECT_GT(withLogo, 0);

    navigator().setMenuItem(item(5));
    world.advance(1000);
    ASSERT_TRUE(header->isBackButtonVisible());
    EXPECT_DOUBLE_EQ(header->height(), withLogo);
    EXPECT_DOUBLE_EQ(navigator().navigator()->y(), screensTop);
    // The back button fits the bar's minimum content height.
    EXPECT_LE(header->backButton()->height(), 31);

    navigator().popScreen();
    world.advance(1000);
    EXPECT_DOUBLE_EQ(header->height(), withLogo);
    EXPECT_DOUBLE_EQ(navigator().navigator()->y(), screensTop);
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneHeaderTest,
                         ::testing::Values("iphone", "android-phone", "iphone-se"),
                         [](const auto& param) {
                             std::string name = param.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace nav_test
