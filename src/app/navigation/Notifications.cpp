/*
 * Registers the device for push messages, reports its token to the backend and shows incoming
 * messages as dialogs. registerDevice() subscribes to the push service, whose answers arrive in
 * the handler methods; success and failure alike raise the initialized event, so whoever waits for
 * it can go on even when push does not work. A payload passes through handleNotification(), which
 * either holds it or has showNotification() read and show it. triggerDelayedNotification() ends
 * the holding and shows what was kept, but has no effect before registerDevice() was called.
 */
#include "navigation/Notifications.h"

#include <simdjson.h>

#include <stdexcept>
#include <utility>

#include "Globals.h"
#include "Log.h"
#include "managers/DialogBuilder.h"
#include "managers/Environment.h"
#include "models/MenuModel.h"
#include "navigation/NotificationsInitializedEvent.h"
#include "navigation/ScreenNavigator.h"
#include "tools/ObjField.h"

namespace app {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// An empty text counts as missing, like a member of another type, so callers have one condition to
// test.
std::optional<std::string> textMember(element object, std::string_view name) {
    if (object.type() != element_type::OBJECT) {
        return std::nullopt;
    }
    auto member = object[name];
    if (member.error() || member.value().type() != element_type::STRING) {
        return std::nullopt;
    }
    std::string text(member.value().get_string().value());
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

// Apple's service sends the alert as a text or as a dictionary of title, subtitle and body.
std::optional<std::string> iosMessage(element root) {
    auto aps = root["aps"];
    // A missing aps dictionary is an error, whereas aps without an alert is accepted as a
    // notification with nothing to show.
    if (aps.error() || aps.value().type() != element_type::OBJECT) {
        throw std::runtime_error("The notification has no aps dictionary");
    }
    auto alert = aps.value()["alert"];
    if (alert.error()) {
        return std::nullopt;
    }
    if (alert.value().type() == element_type::STRING) {
        std::string text(alert.value().get_string().value());
        return text.empty() ? std::nullopt : std::optional<std::string>(text);
    }
    const auto title = textMember(alert.value(), "title");
    const auto body = textMember(alert.value(), "body");
    if (title && body) {
        return *title + "\n" + *body;
    }
    // With only one of the two present, that one is the message; with neither, title is unset here
    // and so is the result.
    return body ? body : title;
}

// The root of a payload; throws when it is not a JSON object.
element payloadRoot(simdjson::dom::parser& parser, std::string_view payload) {
    // The parser comes from the caller because the returned element points into its document and
    // is readable only while that parser lives and parses nothing else.
    const element root = parseReply(parser, std::string(payload));
    if (root.type() != element_type::OBJECT) {
        throw std::runtime_error("The notification is not a JSON object");
    }
    return root;
}

std::optional<std::string> messageIn(element root, bool ios) {
    return ios ? iosMessage(root) : textMember(root, "contentText");
}

std::optional<std::int32_t> screenIdIn(element root, bool ios) {
    auto data = root["data"];
    if (data.error()) {
        return std::nullopt;
    }
    // A second parser is needed: parsing the nested text with the one behind root would invalidate
    // root.
    simdjson::dom::parser dataParser;
    element extra = data.value();
    // Outside iOS, data may be JSON inside a string, such as "{\"screenId\":5}", and is then
    // parsed once more; on iOS a string gives no screen id.
    if (!ios && extra.type() == element_type::STRING) {
        extra = parseReply(dataParser, std::string(extra.get_string().value()));
    }
    if (extra.type() != element_type::OBJECT) {
        return std::nullopt;
    }
    auto screenId = extra["screenId"];
    if (screenId.error() || screenId.value().is_null()) {
        return std::nullopt;
    }
    return leadingInt(screenId.value());
}

}  // namespace

void Notifications::raiseInitialized() {
    dispatchEventWith(NotificationsInitializedEvent::EVENT_INITIALIZED);
}

void Notifications::registerDevice() {
    if (mIsRegistered) {
        // A repeated call only raises the event again, even if the first registration has not been
        // answered yet.
        raiseInitialized();
        return;
    }
    mIsRegistered = true;
    auto* service = Environment::platform().push;
    if (!service->isSupported()) {
        raiseInitialized();
        return;
    }
    // Assigned only for a supported service; resetBadge() and sendPushToken() check the pointer
    // before they use it.
    mService = service;
    // The subscriptions come before registerDevice() so that an answer given during that call is
    // not missed.
    mTokenSubscription =
        mService->onToken([this](const std::string& token) { onRegistered(token); });
    mFailureSubscription =
        mService->onRegistrationError([this](const std::string&) { onRegistrationFailed(); });
    mErrorSubscription = mService->onServiceError([this](const std::string&) { onServiceError(); });
    mNotificationSubscription = mService->onNotification(
        [this](const platform::PushNotification& notification) { onNotification(notification); });
    try {
        mService->registerDevice(Globals::GCM_SENDER_ID());
    } catch (const std::exception& error) {
        Log::exception(error, this);
        raiseInitialized();
    }
}

void Notifications::onRegistered(const std::string& token) {
    // The first token ends the wait, so later tokens do not run this method again; service errors
    // and notifications stay subscribed.
    mTokenSubscription.reset();
    mFailureSubscription.reset();
    Log::info("Push token " + token, this);
    sendPushToken();
    resetBadge();
    raiseInitialized();
}

void Notifications::onRegistrationFailed() {
    Log::error("Push notification registration failed", this);
    resetBadge();
    raiseInitialized();
}

void Notifications::onServiceError() {
    Log::error("Push notification error", this);
    resetBadge();
    raiseInitialized();
}

void Notifications::onNotification(const platform::PushNotification& notification) {
    handleNotification(notification.payload, !notification.foreground);
    resetBadge();
}

void Notifications::resetBadge() {
    if (mService) {
        mService->setBadgeNumber(0);
    }
}

void Notifications::triggerDelayedNotification() {
    if (!mIsRegistered) {
        return;
    }
    // Cleared first, otherwise handleNotification() would hold the payload again. The exchange
    // empties the slot, so a held payload is handed on once.
    mDelayNotification = false;
    if (auto held = std::exchange(mDelayedNotification, std::nullopt)) {
        handleNotification(*held, false);
    }
}

void Notifications::handleNotification(const std::string& payload, bool background) {
    try {
        Log::info("Incoming notification from " +
                      std::string(background ? "background" : "foreground") + ": " + payload,
                  this);
        if (mDelayNotification) {
            Log::info("Delaying notification", this);
            // There is one slot: a later payload replaces the one held before.
            mDelayedNotification = payload;
            return;
        }
        showNotification(payload);
    } catch (const std::exception& error) {
        Log::exception(error, this);
    }
}

Notifications::Content Notifications::contentOf(std::string_view payload, bool ios) {
    simdjson::dom::parser parser;
    const element root = payloadRoot(parser, payload);
    Content content;
    content.message = messageIn(root, ios);
    // The screen id is read only when there is a message, so malformed data in a payload without
    // one cannot raise an error.
    if (content.message) {
        content.screenId = screenIdIn(root, ios);
    }
    return content;
}

std::optional<std::string> Notifications::messageOf(std::string_view payload, bool ios) {
    simdjson::dom::parser parser;
    return messageIn(payloadRoot(parser, payload), ios);
}

std::optional<std::int32_t> Notifications::screenIdOf(std::string_view payload, bool ios) {
    simdjson::dom::parser parser;
    // Calls parseReply() directly, so a root that is no object gives no id, where messageOf()
    // throws.
    return screenIdIn(parseReply(parser, std::string(payload)), ios);
}

void Notifications::showNotification(const std::string& payload) {
    const auto [message, screenId] = contentOf(payload, Environment::isIos());
    if (!message) {
        Log::warning("Notification without a message ignored: " + Log::quote(payload), this);
        return;
    }
    // An unknown or absent screen id still shows the message, only without the button that leads
    // to a screen.
    const MenuItemPtr item = screenId ? MenuModel::instance().getById(*screenId) : nullptr;
    std::shared_ptr<NativeDialog> dialog;
    if (item) {
        dialog = DialogBuilder::createConfirm(
            "alert_title_notification", *message,
            [item] { ScreenNavigator::instance().setMenuItem(item); }, "label_button_view");
    } else {
        dialog = DialogBuilder::createAlert("alert_title_notification", *message);
    }
    if (!dialog) {
        Log::error("No dialog service to show the notification", this);
        return;
    }
    dialog->show();
}

void Notifications::sendPushToken() {
    if (!mService) {
        return;
    }
    platform::HttpRequest request;
    request.method = "POST";
    request.url = Globals::API_BASE_URL() + std::string(REGISTRATION_PATH) + Globals::API_KEY();
    request.deadline = true;
    request.variables = {
        {"device_id", Environment::deviceId().value_or("")},
        {"os", Environment::isIos() ? "ios" : "android"},
        {"lang", Environment::language()},
        {"push_token", mService->deviceToken()},
    };
    platform::HttpCallbacks callbacks;
    // The reply is not read; only a failure to reach the backend matters.
    callbacks.onComplete = [](const platform::HttpResponse&) {};
    auto& platform = Environment::platform();
    callbacks.onIoError = [this, clock = platform.clock](const std::string&) {
        Log::error("Send push token failed. Trying again in 60s.", this);
        // Each failure sets up the next attempt, with no limit on their number; sendPushToken()
        // then reads the token and language anew.
        mRetry = clock->setTimeout(RETRY_INTERVAL_MS, [this] { sendPushToken(); });
    };
    mRegistrationRequest = platform.http->send(request, std::move(callbacks));
}

}  // namespace app
