#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string_view>

#include "Connection.h"
#include "Event.h"

namespace kit {

using Listener = std::function<void(Event&)>;

// Listeners by event name; higher priority first, then in order of registration. Listeners
// may add or remove listeners (and dispose of the dispatcher's owner's children) while an
// event is being dispatched; a listener removed during dispatch is not called afterwards.
class EventDispatcher {
public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    [[nodiscard]] Connection addEventListener(std::string_view type, Listener listener,
                                              int priority = 0);
    bool hasEventListener(std::string_view type) const;
    void removeEventListeners(std::string_view type);
    void removeAllEventListeners();

    // Delivers to this dispatcher's listeners, then, for a bubbling event, to bubbleParent()'s.
    void dispatchEvent(Event& event);
    void dispatchEventWith(std::string_view type, std::any data = {}, bool bubbles = false);

protected:
    // The next dispatcher up for bubbling events (display objects answer their parent).
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // False once the owner is done with (a disposed display object): it hears nothing more,
    // so adding a listener then is a mistake of the caller.
    virtual bool acceptsListeners() const { return true; }
    // Called when `type` gains its first listener or loses its last (however it is removed),
    // so that an owner can keep a registry of who listens instead of asking everyone.
    virtual void onListenersChanged(std::string_view type, bool hasListeners) {
        (void)type;
        (void)hasListeners;
    }

private:
    friend struct detail::ListenerRegistry;
    void invokeListeners(Event& event);

    std::shared_ptr<detail::ListenerRegistry> mRegistry;
};

}  // namespace kit
