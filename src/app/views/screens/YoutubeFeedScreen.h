#pragma once

#include "models/vo/YoutubeFeed.h"
#include "views/screens/BaseListScreen.h"

namespace app {

// The videos of a playlist. Choosing one plays it: inside the app on iOS, in the system
// elsewhere. Coming back from a video shows the same list at the same place without asking
// again.
class YoutubeFeedScreen : public BaseListScreen {
public:
    static constexpr const char* ID = "youtubeFeedScreen";

    YoutubeFeedPtr restoredYoutubeFeed;

    std::optional<kit::Properties> saveInstanceState() override;
    void applyProperties(const kit::Properties& properties) override;

protected:
    void initialize() override;
    kit::List::Factory rowFactory(bool tablet) const override;
    void onSelectionChange() override;

private:
    void showFeed(const YoutubeFeedPtr& feed);
};

}  // namespace app
