#pragma once

#include <any>
#include <string>
#include <string_view>

namespace kit {

class EventDispatcher;

// An event named by a plain string, carrying at most one data value.
class Event {
public:
    Event(std::string_view type, std::any data = {}, bool bubbles = false)
        : mType(type), mData(std::move(data)), mBubbles(bubbles) {}

    const std::string& type() const { return mType; }
    const std::any& data() const { return mData; }
    bool bubbles() const { return mBubbles; }
    EventDispatcher* target() const { return mTarget; }
    EventDispatcher* currentTarget() const { return mCurrentTarget; }
    void stopPropagation() { mStopped = true; }
    bool isPropagationStopped() const { return mStopped; }

    // The data value as T, or nullptr when it holds something else.
    template <typename T>
    const T* dataAs() const {
        return std::any_cast<T>(&mData);
    }

private:
    friend class EventDispatcher;
    std::string mType;
    std::any mData;
    bool mBubbles;
    bool mStopped = false;
    EventDispatcher* mTarget = nullptr;
    EventDispatcher* mCurrentTarget = nullptr;
};

}  // namespace kit
