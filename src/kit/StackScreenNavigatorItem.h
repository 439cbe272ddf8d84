#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "kit/DisplayObject.h"
#include "kit/Properties.h"

namespace kit {

// What a stack navigator knows of one screen id: how to make the screen, the properties the
// next instance gets, and the events by which the screen asks to be popped or to push another
// screen.
class StackScreenNavigatorItem {
public:
    using Factory = std::function<std::unique_ptr<DisplayObject>()>;

    StackScreenNavigatorItem() = default;
    explicit StackScreenNavigatorItem(Factory factory, std::string popEvent = {},
                                      Properties properties = {})
        : mFactory(std::move(factory)),
          mPopEvent(std::move(popEvent)),
          mProperties(std::move(properties)) {}

    const Factory& factory() const { return mFactory; }
    void setFactory(Factory factory) { mFactory = std::move(factory); }
    const std::string& popEvent() const { return mPopEvent; }
    void setPopEvent(std::string event) { mPopEvent = std::move(event); }
    const std::string& popToRootEvent() const { return mPopToRootEvent; }
    void setPopToRootEvent(std::string event) { mPopToRootEvent = std::move(event); }
    // event name -> screen id to push when the screen raises it.
    const std::map<std::string, std::string, std::less<>>& pushEvents() const {
        return mPushEvents;
    }
    void setPushEvent(std::string_view event, std::string screenID) {
        mPushEvents[std::string(event)] = std::move(screenID);
    }

    // The properties for the next instance; callers may change them before a push.
    Properties& properties() { return mProperties; }
    const Properties& properties() const { return mProperties; }
    void setProperties(Properties properties) { mProperties = std::move(properties); }

private:
    Factory mFactory;
    std::string mPopEvent;
    std::string mPopToRootEvent;
    std::map<std::string, std::string, std::less<>> mPushEvents;
    Properties mProperties;
};

}  // namespace kit
