#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DemoBackend.h"
#include "Main.h"
#include "VisibleTexts.h"
#include "platform/sim/World.h"

namespace kit {
class Stage;
namespace access {
class Accessibility;
}
}  // namespace kit

namespace velantis_sim {

// A picture the user can see: its atlas name or the address it came from, and the part of it
// that shows, under the same rule as texts.
struct VisibleImage {
    std::string name;
    kit::Rectangle rect;
};

// The whole app on a simulated device in virtual time, its content served in process by the
// demo backend's request handler.
class SimSession {
public:
    struct Options {
        std::string device = "iphone";
        std::string language = "en";
        double textScale = 1;  // the device's larger-text setting, 1 to 2
        std::vector<std::string> contentDirs;
        // Runs before the app starts: a benchmark or test may put its own ports in place (the
        // desktop's fonts and pictures, to paint real frames).
        std::function<void(platform::Platform&)> beforeStart;
        // By call name ("getnews", "uploads", "start.php", ... or "*" for every call): the
        // replies of that call come this many milliseconds late.
        std::map<std::string, std::int64_t> delaysMs;
        // Calls that are never answered.
        std::set<std::string> hangs;
        // Every request fails as an I/O error, as with no network at all.
        bool offline = false;
        // Where the app package, the demo content and its pictures lie; empty: the build's
        // own (tests), the program's layout for velantis-sim.
        std::string packageDir;
        std::string demoContentDir;
        std::string demoPicturesDir;
        // The device's files live here and stay after the run, so that the next run on the
        // same folder is the same device started again; empty: a folder of its own, removed.
        std::string deviceFolder;
    };
    // How long a demo page takes to load in a simulated web view, on top of the server's delay.
    static constexpr std::int64_t PAGE_LOAD_MS = 300;

    // A call name a delay or a hang may name: one of the demo backend's calls or "*".
    static bool isCallName(const std::string& call);
    // "CALL=MS" or "MS" (every call) into the call name and the milliseconds; false when the
    // text is neither or names no call.
    static bool parseDelay(const std::string& text, std::string& call, std::int64_t& ms);
    // 2013-07-15 12:00 UTC, a Monday of the tournament week: every run sees the same content.
    static constexpr std::int64_t START_WALL_MS = 1373889600000;
    static constexpr std::int64_t FRAME_MS = sim::World::FRAME_MS;
    static constexpr const char* PUSH_TOKEN = "sim-push-token";

    explicit SimSession(Options options);
    ~SimSession();

    void advance(std::int64_t ms);
    void tap(double x, double y);
    // Taps the centre of the visible part of the first visible text that holds `text`; false
    // when there is none.
    bool tapText(const std::string& text);
    // Taps the centre of the visible part of the first visible picture whose atlas name or
    // address contains `name`; false when there is none.
    bool tapImage(const std::string& name);
    void drag(double x1, double y1, double x2, double y2, std::int64_t ms);
    // Two fingers on a horizontal line through (x, y), moving from `from` to `to` points apart
    // over `ms`, then lifting.
    void pinch(double x, double y, double from, double to, std::int64_t ms);
    // Two taps in quick succession at one point.
    void doubleTap(double x, double y);
    void back();
    // Follows a link of the page the active web view shows; false when it has none.
    bool follow(const std::string& text);
    void activate();
    void deactivate();
    void setDelay(const std::string& call, std::int64_t ms) { mNetwork.delaysMs[call] = ms; }
    void setHang(const std::string& call) { mNetwork.hangs.insert(call); }
    void setOffline(bool offline) { mNetwork.offline = offline; }
    // The network as it is with nothing wrong: on, no delays, no hangs.
    void clearNetworkSwitches();

    // A push payload as the service hands it over; "background": the app was opened with it.
    void push(const std::string& payload, bool background);
    // The user's answer to the camera prompt (or a change in the settings).
    void camera(platform::ScannerService::Authorisation status);
    // What the open scanner reads, or the user's cancel; false when no scanner is open.
    bool scan(const std::string& code, int symbology);
    bool cancelScan();

    std::string activeScreenID() const;
    std::vector<VisibleText> visibleTexts() const;
    bool hasVisibleText(const std::string& text) const;
    std::vector<VisibleImage> visibleImages() const;
    // Some visible picture's atlas name or address contains `name`.
    bool hasVisibleImage(const std::string& name) const;
    nlohmann::json dump();
    // The kit's open pop-ups, bottom first (as `dump` lists them).
    nlohmann::json popUps() const { return popUpsJson(); }

    // The app stage's accessibility (made with the stage), or nullptr before there is one.
    kit::access::Accessibility* accessibility();
    // Performs the press action of the first accessible element in reading order whose name
    // is `name` (else of the first whose name holds it), as a screen reader would; the
    // failure, or "" when it was done.
    std::string activateAccessible(const std::string& name);
    // Some accessible element of the role (a word such as "listitem"; "" for any) has a name
    // that holds `name`.
    bool hasAccessible(const std::string& role, const std::string& name);
    // A key of a hardware keyboard (platform::KEY_TAB, ...), then a frame.
    void key(std::uint32_t keyCode, bool shift = false);

    sim::World& world() { return mWorld; }
    // The app's stage, or nullptr before the app has one.
    kit::Stage* stage() const;

private:
    std::string masked(std::string url) const;
    nlohmann::json popUpsJson() const;
    nlohmann::json webViewJson() const;
    nlohmann::json pushJson();
    nlohmann::json scannerJson();
    nlohmann::json lastShareJson();
    sim::HttpReply answer(const platform::HttpRequest& request);
    // What a web view finds at `url`.
    std::optional<sim::SimWebPage> page(const std::string& url);
    template <typename Map>
    static auto* switchFor(Map& map, const std::string& call);

    sim::World mWorld;
    Options mNetwork;
    std::unique_ptr<demo::DemoBackend> mBackend;
    std::unique_ptr<app::Main> mMain;
};

}  // namespace velantis_sim
