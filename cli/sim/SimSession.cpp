/*
 * Runs the app on a simulated device in virtual time and lets a caller drive and inspect it. The
 * constructor prepares the device, its services and an in-process demo backend, and starts the app
 * last, since the app may use them at once. App requests and web view pages both end in answer(),
 * which applies the offline, hang and delay switches kept in mNetwork, so a switch changed during
 * a run counts from the next call on. Input methods act on the simulated world, and several then
 * advance one frame so the app can react. Queries read the live stage, which is null until the app
 * has one, and dump() gathers their results as JSON.
 */
#include "SimSession.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "AccessibilityDump.h"
#include "BackendOptions.h"
#include "Globals.h"
#include "MusicDump.h"
#include "controls/ExtStackScreenNavigator.h"
#include "controls/LocalImageLoader.h"
#include "kit/Image.h"
#include "kit/ImageLoader.h"
#include "kit/PopUpManager.h"
#include "kit/Stage.h"
#include "kit/access/Accessibility.h"
#include "managers/Assets.h"
#include "navigation/Scan.h"
#include "navigation/ScreenNavigator.h"

namespace velantis_sim {

namespace {

// The backend sees what the loopback server would hand it: path, query and form apart.
demo::Request toBackendRequest(const platform::HttpRequest& request) {
    demo::Request call;
    call.method = request.method;
    const std::string& url = request.url;
    const auto scheme = url.find("://");
    // The search starts behind "://", since its two slashes would otherwise be taken for the start
    // of the path.
    const auto pathStart = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    call.origin = url.substr(0, pathStart);
    const std::string target = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    const auto query = target.find('?');
    // Without a "?" `query` is npos, and substr then keeps the whole target.
    call.path = target.substr(0, query);
    if (query != std::string::npos) {
        call.variables = demo::DemoBackend::parseForm(target.substr(query + 1));
    }
    // Form fields are appended after the query's, so a name that occurs in both is passed twice,
    // the query's value first.
    for (const auto& pair : request.variables) {
        call.variables.push_back(pair);
    }
    return call;
}

// What a picture shows by name: an image loader its web address (its inner picture has no
// name), an image its atlas region's name. Pictures without either are not listed.
void collectImages(const kit::DisplayObject& root, kit::Rectangle area,
                   const std::map<const kit::Texture*, std::string>& names,
                   std::vector<VisibleImage>& out) {
    auto visit = [&](const kit::DisplayObject& object, const kit::Matrix& toStage,
                     const kit::Rectangle& open) {
        // Moves the object's bounds to stage coordinates and cuts them to `open`. A picture at x
        // -20, 100 wide, in an area that begins at 0 is listed with x 0 and width 80, so a tap on
        // its centre lands at 40, inside the part that shows. One lying wholly outside leaves an
        // empty rectangle and is dropped.
        auto add = [&](const std::string& name) {
            const kit::Rectangle visible =
                toStage.transformRect(object.localBounds()).intersection(open);
            if (!name.empty() && !visible.isEmpty()) {
                out.push_back({name, visible});
            }
        };
        // Textures are matched by address, not by content: one that is not a key of `names` adds
        // nothing to the list.
        auto named = [&](const std::shared_ptr<const kit::Texture>& texture) {
            const auto it = names.find(texture.get());
            if (it != names.end()) {
                add(it->second);
            }
        };
        if (const auto* loader = dynamic_cast<const kit::ImageLoader*>(&object)) {
            // A loader counts only once its picture is there, so a check for an image fails while
            // it is still loading.
            if (!loader->isLoaded()) {
                return false;
            }
            // The name is chosen in this order: the web address a LocalImageLoader reports, then
            // the loader's own source if that is a string, then the atlas name of its texture.
            // get_if gives null when the source holds something other than a string.
            const auto* local = dynamic_cast<const app::LocalImageLoader*>(loader);
            const auto* address = std::get_if<std::string>(&loader->source());
            if (local && !local->webAddress().empty()) {
                add(local->webAddress());
            } else if (address) {
                add(*address);
            } else {
                named(loader->texture());
            }
            return false;
        }
        if (const auto* image = dynamic_cast<const kit::Image*>(&object)) {
            named(image->texture());
        }
        return true;
    };
    VisibleTexts::walk(root, area, visit);
}

// Rounds to one decimal, so that tiny layout differences do not change a dump: 12.34 becomes
// 123.4, then 123, then 12.3.
nlohmann::json rectJson(const kit::Rectangle& rect) {
    return {{"x", std::round(rect.x * 10) / 10},
            {"y", std::round(rect.y * 10) / 10},
            {"width", std::round(rect.width * 10) / 10},
            {"height", std::round(rect.height * 10) / 10}};
}

// The class of a display object without its namespace, as a reader of the dump knows it.
std::string typeName(const kit::DisplayObject& object) {
    // typeid on the reference gives the type of the actual object, not DisplayObject.
    const char* mangled = typeid(object).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc that the caller owns, hence std::free as the
    // deleter. When it fails, the mangled name is used as it is.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && readable ? readable.get() : mangled;
    // Keeps what follows the last "::", so "app::menu::Panel" becomes "Panel".
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

// The order matters: the package must be installed before its settings file can be read, the keys
// must be read before the backend is built with them, and the routes and services must stand
// before Main::start.
SimSession::SimSession(Options options) : mWorld(options.device, options.deviceFolder) {
    mWorld.installPackage(options.packageDir);
    mWorld.clock().setWallTimeMs(START_WALL_MS);
    mWorld.application().setSystemLanguage(options.language);
    mWorld.application().setTextScale(options.textScale);
    mWorld.application().setPreferredLanguages({options.language});

    // The keys come from the package's settings, as on the desktop; the backend is told the
    // same ones.
    auto& globals = app::Globals::instance();
    // Globals is a single instance for the process, so these settings are also seen by any other
    // session in it.
    globals.applySettingsFile(mWorld.files().applicationDirectory() + "/assets/settings.json");
    demo::BackendOptions backend;
    backend.apiKey = globals.API_KEY();
    backend.googleApiKey = globals.GOOGLE_API_KEY();
    // The caller's folders go first in the list and the demo content is added behind them.
    backend.contentDirs = options.contentDirs;
    backend.contentDirs.push_back(options.demoContentDir.empty() ? VELANTIS_DEMO_CONTENT_DIR
                                                                 : options.demoContentDir);
    backend.picturesDir =
        options.demoPicturesDir.empty() ? VELANTIS_DEMO_PICTURES_DIR : options.demoPicturesDir;
    backend.watchStdin = false;
    // The backend starts at the same wall time as the device clock above, and answer() passes it
    // the device's current time with every request, so the two agree on the date.
    mBackend = std::make_unique<demo::DemoBackend>(std::move(backend), START_WALL_MS);
    // The whole Options is copied, but after the constructor only offline, delaysMs and hangs are
    // read from it. It must be set before the app starts, as the first requests already depend on
    // it.
    mNetwork = options;
    // The matcher accepts every request, so answer() is the only handler. The lambdas here hold
    // `this`, so a session must stay at its address for as long as it lives.
    mWorld.http().route([](const platform::HttpRequest&) { return true; },
                        [this](const platform::HttpRequest& request) { return answer(request); });

    // Web views find the demo's pages where a browser would: at the backend, through the same
    // network (offline, delays and hangs included).
    mWorld.webViews().setPageSource([this](const std::string& url) { return page(url); });
    // Audio files come from the stream server the same way, so that it moves on to the next
    // song with every file, as it does for the window.
    mWorld.audio().downloadThrough(&mWorld.http());
    // The device services a phone has: push (answered by a token of the sim's own), a camera
    // whose permission the script gives, and every sharing channel.
    mWorld.push().setSupported(true);
    mWorld.push().answerRegistrationWith(PUSH_TOKEN, mWorld.clock());
    mWorld.scanner().setSupported(true);
    mWorld.social().setSupported(true);

    // Called after the simulated services are set up, so the hook can replace any of them, and
    // before the app starts, so the app sees only the replacements. The test is needed because
    // calling an empty std::function throws.
    if (options.beforeStart) {
        options.beforeStart(mWorld.platform());
    }
    app::ScreenNavigator::install();
    mMain = app::Main::start(mWorld.platform());
}

// The backend's list has to include ALL_CALLS as well, since parseDelay checks the name it gives a
// bare number here.
bool SimSession::isCallName(const std::string& call) {
    const auto& calls = demo::switchableCalls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// "getnews=500" gives the call "getnews" and 500 ms, and "500" gives ALL_CALLS and 500 ms.
// "getnews=" and "getnews=-5" are refused. `call` is overwritten even when the result is false,
// while `ms` is written only on success.
bool SimSession::parseDelay(const std::string& text, std::string& call, std::int64_t& ms) {
    const auto equals = text.find('=');
    call = equals == std::string::npos ? std::string(demo::BackendOptions::ALL_CALLS)
                                       : text.substr(0, equals);
    const std::string digits = equals == std::string::npos ? text : text.substr(equals + 1);
    // These checks keep stoll from throwing: it gets digits only, and at most 12 of them, so the
    // largest value, 999999999999, fits easily into 64 bits.
    if (!isCallName(call) || digits.empty() || digits.size() > 12 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    ms = std::stoll(digits);
    return true;
}

// An entry for the call itself wins over the one for ALL_CALLS, and the two are not added up: with
// "*" at 100 and "getnews" at 500, getnews is 500 ms late and other calls 100. It serves both the
// map of delays, where the result points to a pair, and the set of hangs, where it points to the
// name. The return type is deduced, so this definition must stay above answer().
template <typename Map>
auto* SimSession::switchFor(Map& map, const std::string& call) {
    auto it = map.find(call);
    if (it == map.end()) {
        it = map.find(demo::BackendOptions::ALL_CALLS);
    }
    return it == map.end() ? nullptr : &*it;
}

sim::HttpReply SimSession::answer(const platform::HttpRequest& request) {
    // Returns before the backend is asked, so an offline request leaves no trace in the backend's
    // state.
    if (mNetwork.offline) {
        return sim::HttpReply::ioError("sim: the network is down");
    }
    // The backend handles the request even if its call is to hang, because lastCall() names the
    // call only afterwards. Whatever the request changes in the backend therefore happens although
    // the app gets no reply.
    const demo::Reply reply =
        mBackend->handle(toBackendRequest(request), mWorld.clock().wallTimeMs());
    // An empty name means the backend recognised no call; then neither a hang nor a delay applies,
    // not even one set for ALL_CALLS.
    const std::string& call = mBackend->lastCall();
    // A reply that never ends never completes either.
    if ((!call.empty() && switchFor(mNetwork.hangs, call)) || reply.neverEnds) {
        return sim::HttpReply::none();
    }
    auto answer = sim::HttpReply::text(reply.body, reply.status);
    const auto* delay = call.empty() ? nullptr : switchFor(mNetwork.delaysMs, call);
    // The backend's own delay and the switch add up, 200 and 500 making 700 ms. The minimum of 1
    // ms keeps a reply from arriving at the very moment of its request.
    answer.delayMs = std::max<std::int64_t>(1, reply.delayMs + (delay ? delay->second : 0));
    return answer;
}

// Translates the reply for a web view: a network failure becomes status 0, and a hanging call a
// page that does not finish loading. With no delays set, a page takes 1 + PAGE_LOAD_MS, that is
// 301 ms.
std::optional<sim::SimWebPage> SimSession::page(const std::string& url) {
    platform::HttpRequest request;
    request.method = "GET";
    request.url = url;
    const sim::HttpReply reply = answer(request);
    sim::SimWebPage page;
    page.status = reply.kind == sim::HttpReply::Kind::IoError ? 0 : reply.status;
    page.html = reply.body;
    page.delayMs = reply.delayMs + PAGE_LOAD_MS;
    page.neverFinishes = reply.kind == sim::HttpReply::Kind::NoReply;
    return page;
}

// The app goes first, while the backend and the world it runs on still exist. Being the last
// member, mMain would also be destroyed first by default, so keep it last.
SimSession::~SimSession() {
    mMain.reset();
}

// Goes frame by frame only until the stage exists, then passes the rest on in one call: if the
// stage comes after three frames, advance(1000) ends with one step of 1000 - 3 * FRAME_MS. Zero or
// negative times do nothing.
void SimSession::advance(std::int64_t ms) {
    // The accessibility joins the stage as soon as there is one, so that it sees the first
    // screen come.
    while (ms > 0 && !accessibility()) {
        const std::int64_t step = std::min<std::int64_t>(ms, FRAME_MS);
        mWorld.advance(step);
        ms -= step;
    }
    if (ms > 0) {
        mWorld.advance(ms);
    }
}

kit::access::Accessibility* SimSession::accessibility() {
    kit::Stage* shown = stage();
    return shown ? &shown->accessibility() : nullptr;
}

// Looks through the tree twice, first for equal names, then for names that contain the text. A
// match without a press action does not end the search: with a plain label "Play" and a button
// "Play now", the second pass presses the button. `found` only remembers the first such match, to
// tell "not there" from "cannot be pressed" in the message.
std::string SimSession::activateAccessible(const std::string& name) {
    kit::access::Accessibility* access = accessibility();
    if (!access) {
        return "no app to activate \"" + name + "\" in";
    }
    const kit::access::AccessibleTree& tree = access->tree();
    int found = -1;
    // A name that is the text wins over one that only holds it ("Play" before "Players").
    for (const bool exact : {true, false}) {
        for (int index : tree.readingOrder()) {
            const auto& node = tree.nodes()[static_cast<std::size_t>(index)];
            const bool matches =
                exact ? node.name == name : node.name.find(name) != std::string::npos;
            // Node 0 is passed over, whatever its name.
            if (index == 0 || !matches) {
                continue;
            }
            if (node.pressable) {
                // The id is copied because the press may change the tree and leave `node`
                // dangling; neither is touched again before the return.
                const std::uint64_t id = node.id;
                access->pressId(id);
                advance(FRAME_MS);
                return {};
            }
            found = found < 0 ? index : found;
        }
    }
    return found < 0 ? "no accessible element \"" + name + "\" to activate"
                     : "the accessible element \"" + name + "\" has no press action";
}

bool SimSession::hasAccessible(const std::string& role, const std::string& name) {
    kit::access::Accessibility* access = accessibility();
    if (!access) {
        return false;
    }
    const auto wanted = kit::access::roleFromName(role);
    // A word that names no role also comes back as None, which find() would take as "any role".
    // Refusing it here keeps a misspelt role from matching on the name alone.
    if (!role.empty() && wanted == kit::access::AccessibleRole::None) {
        return false;
    }
    return access->tree().find(name, wanted) >= 0;
}

void SimSession::key(std::uint32_t keyCode, bool shift) {
    // The result is dropped: the call makes sure the accessibility is in place before the key
    // arrives.
    accessibility();
    mWorld.application().keyDown(keyCode, shift);
    advance(FRAME_MS);
}

// Affects replies made from now on; one already built keeps its delay. The other options in
// mNetwork stay as they are.
void SimSession::clearNetworkSwitches() {
    mNetwork.offline = false;
    mNetwork.delaysMs.clear();
    mNetwork.hangs.clear();
}

void SimSession::tap(double x, double y) {
    mWorld.tap(x, y);
}

bool SimSession::tapText(const std::string& text) {
    const kit::Stage* shown = stage();
    return shown && VisibleTexts::tap(mWorld, *shown, text);
}

// visibleImages() returns a copy, so the tap cannot disturb the loop. The rectangle is already cut
// to the visible part: x 10, y 20, width 100 and height 40 give a tap at (60, 40). An empty name
// matches the first picture listed.
bool SimSession::tapImage(const std::string& name) {
    for (const auto& image : visibleImages()) {
        if (image.name.find(name) != std::string::npos) {
            tap(image.rect.x + image.rect.width / 2, image.rect.y + image.rect.height / 2);
            return true;
        }
    }
    return false;
}

void SimSession::drag(double x1, double y1, double x2, double y2, std::int64_t ms) {
    mWorld.drag(x1, y1, x2, y2, ms);
}

void SimSession::pinch(double x, double y, double from, double to, std::int64_t ms) {
    mWorld.pinch(x, y, from, to, ms);
}

// No time is advanced between the taps here, so that they stay close enough to count as a pair.
void SimSession::doubleTap(double x, double y) {
    tap(x, y);
    tap(x, y);
}

void SimSession::back() {
    mWorld.application().keyDown(platform::KEY_BACK);
    advance(FRAME_MS);
}

// Time moves on only when a link was followed; a failed attempt leaves the clock where it was.
bool SimSession::follow(const std::string& text) {
    auto* view = mWorld.webViews().active();
    const bool followed = view && view->follow(text);
    if (followed) {
        advance(FRAME_MS);
    }
    return followed;
}

void SimSession::activate() {
    mWorld.application().activate();
}

void SimSession::deactivate() {
    mWorld.application().deactivate();
}

std::string SimSession::activeScreenID() const {
    return app::ScreenNavigator::hasInstance() ? app::ScreenNavigator::instance().activeScreenID()
                                               : std::string{};
}

// Null in two cases: while Main::start has not returned yet, and while Main has no stage. Callers
// have to check for it.
kit::Stage* SimSession::stage() const {
    return mMain ? mMain->stage() : nullptr;
}

std::vector<VisibleText> SimSession::visibleTexts() const {
    const kit::Stage* shown = stage();
    return shown ? VisibleTexts::of(*shown) : std::vector<VisibleText>{};
}

bool SimSession::hasVisibleText(const std::string& text) const {
    const kit::Stage* shown = stage();
    return shown && VisibleTexts::contain(*shown, text);
}

std::vector<VisibleImage> SimSession::visibleImages() const {
    std::vector<VisibleImage> images;
    if (const kit::Stage* shown = stage()) {
        collectImages(*shown, {0, 0, shown->stageWidth(), shown->stageHeight()},
                      app::Assets::textureNames(), images);
    }
    return images;
}

bool SimSession::hasVisibleImage(const std::string& name) const {
    const auto images = visibleImages();
    return std::any_of(images.begin(), images.end(), [&name](const VisibleImage& shown) {
        return shown.name.find(name) != std::string::npos;
    });
}

std::string SimSession::masked(std::string url) const {
    // Keys never leave the session in the clear.
    for (const std::string& key : {app::Globals::API_KEY(), app::Globals::GOOGLE_API_KEY()}) {
        // An empty key must be skipped, as find("") succeeds at position 0 each time and the loop
        // below would not end.
        if (key.empty()) {
            continue;
        }
        // Replaces every occurrence, searching from the start again each time: with the key "abc",
        // "?a=abc&b=abc" becomes "?a=KEY&b=KEY".
        for (auto pos = url.find(key); pos != std::string::npos; pos = url.find(key)) {
            url.replace(pos, key.size(), "KEY");
        }
    }
    return url;
}

nlohmann::json SimSession::popUpsJson() const {
    nlohmann::json out = nlohmann::json::array();
    if (!mMain || !mMain->stage()) {
        return out;
    }
    // Looked up rather than made, so that a dump never adds a layer to the stage.
    const kit::Stage& stage = *mMain->stage();
    const kit::PopUpManager* layer = nullptr;
    for (std::size_t i = 0; i < stage.numChildren() && !layer; ++i) {
        layer = dynamic_cast<const kit::PopUpManager*>(stage.getChildAt(i));
    }
    if (!layer) {
        return out;
    }
    for (std::size_t i = 0; i < layer->numChildren(); ++i) {
        const kit::DisplayObject* child = layer->getChildAt(i);
        // The layer's children include the overlays of modal pop-ups, which are skipped as entries
        // but tell which pop-up is modal. For the children overlay, A, B, the pop-up A is modal
        // because a non-pop-up lies right below it, and B is not, because A does.
        if (!layer->isPopUp(child)) {
            continue;
        }
        // A modal pop-up sits right above the overlay made for it.
        const bool modal = i > 0 && !layer->isPopUp(layer->getChildAt(i - 1));
        out.push_back({{"kind", typeName(*child)},
                       {"name", child->name()},
                       {"modal", modal},
                       {"topLevel", layer->isTopLevelPopUp(child)},
                       {"rect", rectJson(child->bounds(nullptr))}});
    }
    return out;
}

nlohmann::json SimSession::webViewJson() const {
    // active() cannot be called on a const world, hence the cast; the view is only read here. With
    // no active view the result is JSON null.
    const sim::SimWebView* view = const_cast<sim::World&>(mWorld).webViews().active();
    if (!view) {
        return nullptr;
    }
    nlohmann::json links = nlohmann::json::array();
    for (const auto& link : view->links()) {
        links.push_back({{"text", link.text}, {"url", masked(link.url)}});
    }
    return {{"url", masked(view->location())},
            {"title", view->title()},
            {"loading", view->isLoading()},
            {"visible", view->visible()},
            {"viewPort", rectJson({view->viewPort().x, view->viewPort().y, view->viewPort().width,
                                   view->viewPort().height})},
            {"history", view->history()},
            {"loads", view->loads()},
            {"links", links}};
}

nlohmann::json SimSession::dump() {
    nlohmann::json out;
    out["activeScreen"] = activeScreenID();
    // Stays JSON null when no navigator is installed.
    nlohmann::json stack;
    if (app::ScreenNavigator::hasInstance()) {
        auto& navigator = app::ScreenNavigator::instance();
        stack["root"] = navigator.rootScreenID();
        stack["active"] = navigator.activeScreenID();
        stack["count"] = navigator.stackCount();
        nlohmann::json ids = nlohmann::json::array();
        if (auto* screens = navigator.navigator()) {
            for (const auto& id : screens->stackedScreenIDs()) {
                ids.push_back(id);
            }
        }
        // The stacked screens do not include the one showing, so it is added last, on top: "home"
        // and "news" stacked under "story" give home, news, story.
        if (!navigator.activeScreenID().empty()) {
            ids.push_back(navigator.activeScreenID());
        }
        stack["ids"] = ids;
        if (auto item = navigator.activeMenuItem()) {
            stack["activeItem"] = {{"id", item->id},
                                   {"contentType", item->contentType},
                                   {"contentParams", item->contentParams}};
        }
    }
    out["stack"] = stack;
    // Set to an array explicitly, here and for the lists below, so that an empty list is dumped as
    // [] and not as null.
    out["texts"] = nlohmann::json::array();
    for (const auto& shown : visibleTexts()) {
        out["texts"].push_back({{"text", shown.text},
                                {"rect", rectJson(shown.rect)},
                                {"fullRect", rectJson(shown.fullRect)}});
    }
    out["images"] = nlohmann::json::array();
    for (const auto& shown : visibleImages()) {
        out["images"].push_back({{"name", masked(shown.name)}, {"rect", rectJson(shown.rect)}});
    }
    out["dialogs"] = nlohmann::json::array();
    for (const auto* dialog : mWorld.dialogs().openDialogs()) {
        out["dialogs"].push_back({{"kind", dialog->progress ? "progress" : "alert"},
                                  {"title", dialog->title},
                                  {"message", dialog->message},
                                  {"cancelable", dialog->cancelable}});
    }
    out["popUps"] = popUpsJson();
    if (kit::access::Accessibility* access = accessibility()) {
        out["accessibility"] = accessibilityJson(*access);
    } else {
        out["accessibility"] = nullptr;
    }
    out["webView"] = webViewJson();
    out["frameRate"] = mWorld.application().frameRate();
    out["orientationLock"] = mWorld.stage().aspectRatioLock();
    out["systemLinks"] = mWorld.links().opened();
    out["music"] = musicPlayerJson(mWorld.audio());
    out["requests"] = nlohmann::json::array();
    for (const auto& recorded : mWorld.http().requests()) {
        out["requests"].push_back({{"method", recorded.request.method},
                                   {"url", masked(recorded.request.url)},
                                   {"atMs", recorded.atMs},
                                   {"cancelled", recorded.cancelled}});
    }
    out["push"] = pushJson();
    out["localNotifications"] = nlohmann::json::array();
    for (const auto& shown : mWorld.localNotifications().shown()) {
        out["localNotifications"].push_back({{"id", shown.id},
                                             {"title", shown.title},
                                             {"body", shown.body},
                                             {"action", shown.action}});
    }
    out["scanner"] = scannerJson();
    out["lastShare"] = lastShareJson();
    // The latest event file handed to the calendar: its name and its iCalendar text.
    if (const auto* event = mWorld.calendar().last()) {
        out["lastCalendar"] = {{"fileName", event->fileName}, {"text", event->text}};
    } else {
        out["lastCalendar"] = nullptr;
    }
    out["timeMs"] = mWorld.now();
    return out;
}

void SimSession::push(const std::string& payload, bool background) {
    // The second field says whether the app was in the foreground, the opposite of `background`.
    mWorld.push().deliverNotification({payload, !background});
}

void SimSession::camera(platform::ScannerService::Authorisation status) {
    mWorld.scanner().answerAccess(status);
}

bool SimSession::scan(const std::string& code, int symbology) {
    return mWorld.scanner().find(code, symbology);
}

bool SimSession::cancelScan() {
    return mWorld.scanner().cancel();
}

nlohmann::json SimSession::pushJson() {
    nlohmann::json registrations = nlohmann::json::array();
    for (const auto& recorded : mWorld.http().requestsTo("updatedevice/")) {
        nlohmann::json fields = nlohmann::json::object();
        // The fields become a JSON object, so if a form repeats a name, its last value is the one
        // kept.
        for (const auto& [name, value] : recorded.request.variables) {
            fields[name] = value;
        }
        registrations.push_back(
            {{"url", masked(recorded.request.url)}, {"atMs", recorded.atMs}, {"fields", fields}});
    }
    return {{"registrationsSent", registrations}, {"badge", mWorld.push().badge()}};
}

nlohmann::json SimSession::scannerJson() {
    const auto& scanner = mWorld.scanner();
    return {
        {"authorisation", std::string(app::Scan::authorisationName(scanner.authorisationStatus()))},
        {"promptOpen", scanner.isPromptOpen()},
        {"scanning", scanner.isScanning()},
        {"scans", scanner.scans()}};
}

// Reports only the latest share, or JSON null before the first one, as back() must not be called
// on an empty list.
nlohmann::json SimSession::lastShareJson() {
    const auto& shares = mWorld.social().shares();
    if (shares.empty()) {
        return nullptr;
    }
    const auto& share = shares.back();
    return {{"channel", share.channel},
            {"subject", share.subject},
            {"text", share.text},
            {"link", share.link},
            {"html", share.html}};
}

}  // namespace velantis_sim
