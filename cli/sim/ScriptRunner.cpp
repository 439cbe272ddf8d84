/*
 * Runs a script against a simulated session, one line at a time: a line is split into words, the
 * first word picks a handler from a table, and the handler checks its arguments and drives the
 * session. The session is built from mOptions when a handler first needs it, so settings that
 * shape its start have to come before that. A handler that returns false ends the script, while a
 * failure it passes to report() is counted and the script goes on.
 */
#include "ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

#include "Recovery.h"
#include "kit/access/AccessibleRole.h"
#include "musicplayer/QuorvelMusicPlayer.h"

namespace velantis_sim {

namespace {

// "playing", "paused" or "stopped", as the header's stop button sees the player.
std::string musicState() {
    // A player whose isPlaying() is false counts as stopped before isPaused() is asked, so
    // "paused" needs both to be true.
    if (!app::QuorvelMusicPlayer::hasInstance() ||
        !app::QuorvelMusicPlayer::instance().isPlaying()) {
        return "stopped";
    }
    return app::QuorvelMusicPlayer::instance().isPaused() ? "paused" : "playing";
}

}  // namespace

namespace {

// Declared ahead because symbologyNamed() uses it before its definition.
std::optional<double> number(const std::string& word);

// A symbology by its name or its number in the ZBar numbering.
std::optional<int> symbologyNamed(const std::string& word) {
    if (word == "QR" || word == "qr") {
        return platform::SYMBOLOGY_QR;
    }
    if (word == "I25" || word == "i25") {
        return platform::SYMBOLOGY_I25;
    }
    const auto value = number(word);
    // Fractions are refused: 64.5 cut to 64 no longer equals itself, while 64 passes. Whether the
    // number belongs to a known symbology is not checked here.
    if (!value || *value != static_cast<int>(*value)) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<double> number(const std::string& word) {
    // The whole word must be a number: "12px" is refused because parsing stops at the "p" before
    // the end. from_chars ignores the locale, so the decimal sign is a point, and it takes neither
    // a leading "+" nor blanks. "1e3" is accepted as 1000.
    double value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// The expectations on the web view the user sees and the links handed to the system: none
// when `rest` is not one of them, else the failure ("" when it held).
std::optional<std::string> webExpectation(SimSession& session, const std::vector<std::string>& rest,
                                          bool negated) {
    // Two words are read unchecked; runExpect() lets no shorter list through.
    const std::string& what = rest[0];
    const std::string& value = rest[1];
    if (what == "link") {
        const auto& opened = session.world().links().opened();
        const bool found = std::any_of(opened.begin(), opened.end(), [&](const std::string& url) {
            return url.find(value) != std::string::npos;
        });
        // One comparison covers both failures: a link found though "no" was asked, and a link
        // missing though it was wanted. The test is on a part of the address, so "shop" matches
        // any opened link that contains it.
        if (found == negated) {
            return std::string(negated ? "a" : "no") + " link with \"" + value +
                   "\" was handed to the system";
        }
        return std::string{};
    }
    // This must come before the web view is looked up; otherwise expectations on music or the
    // calendar would be answered with "no web view" instead of being left to the caller.
    if (what != "url" && what != "title" && what != "history") {
        return std::nullopt;
    }
    const sim::SimWebView* view = session.world().webViews().active();
    if (!view) {
        return negated ? std::string{} : "no web view";
    }
    if (what == "history") {
        auto count = number(value);
        if (negated || !count || static_cast<std::size_t>(*count) != view->history().size()) {
            return "expected a history of " + value + " pages, the web view has " +
                   std::to_string(view->history().size());
        }
        return std::string{};
    }
    const std::string shown = what == "url" ? view->location() : view->title();
    // As with links, equal flags mean failure: found and negated, or not found and not negated.
    if ((shown.find(value) != std::string::npos) == negated) {
        return "the web view's " + what + " is \"" + shown + "\"";
    }
    return std::string{};
}

// The numbers among a command's arguments (words[0] is the command).
std::vector<double> numbers(const std::vector<std::string>& words) {
    std::vector<double> values;
    for (std::size_t i = 1; i < words.size(); ++i) {
        // Words that are not numbers are dropped without a word, so callers compare the size of
        // the result with the count they need: "drag 1 2 x 4 5" yields four values.
        if (auto value = number(words[i])) {
            values.push_back(*value);
        }
    }
    return values;
}

}  // namespace

// Streams cannot be copied, so the runner refers to the caller's two and they must outlive it.
ScriptRunner::ScriptRunner(SimSession::Options options, std::ostream& out, std::ostream& errors)
    : mOptions(std::move(options)), mOut(out), mErrors(errors) {}

ScriptRunner::~ScriptRunner() {
    // The session goes first, so that it is not left running on a deleted folder. mOwnDeviceFolder
    // is set only for a folder made by restart(); one named in the options is left in place. The
    // error code keeps a failed removal from throwing out of the destructor.
    mSession.reset();
    if (!mOwnDeviceFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(mOwnDeviceFolder, ec);
    }
}

void ScriptRunner::restart() {
    // Without a device folder a new session would not find what the last one stored, so the first
    // restart makes a folder and writes it into the options. Later restarts then skip this block
    // and use the same folder again.
    if (mOptions.deviceFolder.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velantis-sim-device-XXXXXX").string();
        // mkdtemp creates the folder and replaces the X's inside `pattern` itself, which is why it
        // needs a writable string. On failure it returns null, both settings stay empty and the
        // restart goes on without a kept folder.
        if (char* made = ::mkdtemp(pattern.data())) {
            mOwnDeviceFolder = made;
            mOptions.deviceFolder = made;
        }
        // What the first run stored is in its own temporary folder: carry it over.
        if (mSession && !mOwnDeviceFolder.empty()) {
            std::error_code ec;
            // The copy has to happen while the old session still exists, since its root is asked
            // from it. A failed copy is ignored and does not stop the restart.
            std::filesystem::copy(mSession->world().files().root(), mOwnDeviceFolder,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing,
                                  ec);
        }
    }
    // Resetting first ends the old session before the new one is built; a plain assignment would
    // construct the new one while the old one still lived.
    mSession.reset();
    mSession = std::make_unique<SimSession>(mOptions);
}

// Cuts a line at blanks, tabs and carriage returns, the last so that scripts with Windows line
// ends work. A quoted part is one word and may be empty: `tap "Next page"` gives `tap` and `Next
// page`. The result is none only when a quote is not closed.
std::optional<std::vector<std::string>> ScriptRunner::split(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        // A quote opens a quoted word only as the first character; in the middle of a bare word,
        // as in ab"c, it is an ordinary character.
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                word += line[i++];
            }
            words.push_back(std::move(word));
            continue;
        }
        ++i;
        bool closed = false;
        while (i < line.size()) {
            char c = line[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c == '\\' && i < line.size()) {
                c = line[i++];
            }
            word += c;
        }
        if (!closed) {
            return std::nullopt;
        }
        words.push_back(std::move(word));
    }
    return words;
}

// The first call starts the app, after which device, lang and content are refused. Handlers
// therefore check their arguments before they call it, and those that merely change settings look
// at mSession instead.
SimSession& ScriptRunner::session() {
    if (!mSession) {
        mSession = std::make_unique<SimSession>(mOptions);
    }
    return *mSession;
}

// Counts a failure that need not end the script and writes it to the error stream. If a session
// exists, its whole state follows on the output with the failure and line added; none is started
// just for that.
void ScriptRunner::report(const std::string& failure, int lineNumber) {
    ++mFailures;
    mErrors << "line " << lineNumber << ": " << failure << "\n";
    if (mSession) {
        auto state = mSession->dump();
        state["failure"] = failure;
        state["line"] = lineNumber;
        mOut << state.dump(2) << "\n";
    }
}

// Returns 0 when everything held, 1 when failures were counted and 2 when a line stopped the
// script. The 2 wins over failures counted earlier, and the lines after it are not run.
int ScriptRunner::run(std::istream& script) {
    std::string line;
    int lineNumber = 0;
    while (std::getline(script, line)) {
        if (!runLine(line, ++lineNumber)) {
            return 2;
        }
    }
    return mFailures == 0 ? 0 : 1;
}

bool ScriptRunner::runLine(const std::string& line, int lineNumber) {
    auto words = split(line);
    if (!words) {
        report("unclosed quote", lineNumber);
        return false;
    }
    // Blank lines and comments succeed without touching the session. The "#" counts only at the
    // start of the first word; later in a line it belongs to an ordinary argument.
    if (words->empty() || (*words)[0].front() == '#') {
        return true;
    }
    return runWords(*words, lineNumber);
}

// Built once, on first use. Some commands share a handler, which then looks at words[0] to tell
// them apart, so a new entry pointing to such a handler also needs a branch inside it.
const std::map<std::string, ScriptRunner::Command, std::less<>>& ScriptRunner::commands() {
    static const std::map<std::string, Command, std::less<>> COMMANDS = {
        {"device", &ScriptRunner::runBeforeStart},
        {"lang", &ScriptRunner::runBeforeStart},
        {"content", &ScriptRunner::runContent},
        {"advance", &ScriptRunner::runAdvance},
        {"tap", &ScriptRunner::runTap},
        {"drag", &ScriptRunner::runDrag},
        {"follow", &ScriptRunner::runFollow},
        {"pinch", &ScriptRunner::runPinch},
        {"double-tap", &ScriptRunner::runDoubleTap},
        {"back", &ScriptRunner::runDeviceAction},
        {"activate", &ScriptRunner::runActivate},
        {"key", &ScriptRunner::runKey},
        {"deactivate", &ScriptRunner::runDeviceAction},
        {"rotate", &ScriptRunner::runDeviceAction},
        {"restart", &ScriptRunner::runRestart},
        {"cancel", &ScriptRunner::runCancel},
        {"choose", &ScriptRunner::runChoose},
        {"delay", &ScriptRunner::runDelay},
        {"hang", &ScriptRunner::runHang},
        {"network", &ScriptRunner::runNetwork},
        {"push", &ScriptRunner::runPush},
        {"push-text", &ScriptRunner::runPushText},
        {"recover", &ScriptRunner::runRecover},
        {"camera", &ScriptRunner::runCamera},
        {"scan", &ScriptRunner::runScan},
        {"dump", &ScriptRunner::runDump},
        {"expect", &ScriptRunner::runExpect},
    };
    return COMMANDS;
}

bool ScriptRunner::runWords(const std::vector<std::string>& words, int lineNumber) {
    // `args` leaves out the command itself: "tap 10 20" has two. runLine() has already returned
    // for empty lines, so the subtraction cannot wrap below zero.
    const Line line{words, words.size() - 1, lineNumber};
    const auto found = commands().find(words[0]);
    if (found == commands().end()) {
        return unknown(line);
    }
    return (this->*found->second)(line);
}

// For lines that cannot be carried out as written. Unlike report() it neither counts a failure nor
// dumps the state; its false travels up to run(), which stops with 2.
bool ScriptRunner::bad(const Line& line, const std::string& why) {
    mErrors << "line " << line.number << ": " << why << "\n";
    return false;
}

bool ScriptRunner::unknown(const Line& line) {
    return bad(line, "unknown command " + line.words[0]);
}

// Relative paths are taken from the base directory, so a script need not care where the program
// was started: with base "/s", "a.json" becomes "/s/a.json". Absolute paths, and any path when no
// base is set, stay unchanged.
std::string ScriptRunner::besideScript(const std::string& path) const {
    const bool relative = !path.empty() && path.front() != '/';
    return relative && !mBaseDirectory.empty() ? mBaseDirectory + "/" + path : path;
}

bool ScriptRunner::runBeforeStart(const Line& line) {
    const std::string& command = line.words[0];
    if (line.args != 1) {
        return bad(line, command + " takes one word");
    }
    // The running session has already been built from the options, so a change now would come too
    // late for it.
    if (mSession) {
        return bad(line, command + " must come before the app starts");
    }
    (command == "device" ? mOptions.device : mOptions.language) = line.words[1];
    return true;
}

bool ScriptRunner::runContent(const Line& line) {
    if (line.args != 1) {
        return bad(line, "content takes one folder");
    }
    if (mSession) {
        return bad(line, "content must come before the app starts");
    }
    // Folders add up in the order of the lines, whereas a repeated device or lang replaces the
    // earlier value.
    mOptions.contentDirs.push_back(besideScript(line.words[1]));
    return true;
}

bool ScriptRunner::runAdvance(const Line& line) {
    auto ms = line.args == 1 ? number(line.words[1]) : std::nullopt;
    // Zero is allowed and negative times are not; a fraction is cut off below, so 16.9 advances by
    // 16.
    if (!ms || *ms < 0) {
        return bad(line, "advance takes milliseconds");
    }
    session().advance(static_cast<std::int64_t>(*ms));
    return true;
}

bool ScriptRunner::runTap(const Line& line) {
    const auto& words = line.words;
    // The number of words decides the form before their content does: "tap 5" looks for the text
    // "5", and "tap image" for the text "image". With two words, "image" in front means a picture
    // by name; anything else must be two coordinates.
    if (line.args == 1) {
        if (!session().tapText(words[1])) {
            report("no visible text \"" + words[1] + "\" to tap", line.number);
        }
        return true;
    }
    if (line.args == 2 && words[1] == "image") {
        if (!session().tapImage(words[2])) {
            report("no visible image \"" + words[2] + "\" to tap", line.number);
        }
        return true;
    }
    if (line.args != 2) {
        return unknown(line);
    }
    auto x = number(words[1]);
    auto y = number(words[2]);
    if (!x || !y) {
        return bad(line, "tap takes \"TEXT\", image \"NAME\" or X Y");
    }
    session().tap(*x, *y);
    return true;
}

bool ScriptRunner::runDrag(const Line& line) {
    const auto values = numbers(line.words);
    // Both counts are needed. numbers() skips what it cannot read, so six words with one bad among
    // them would still yield five values.
    if (line.args != 5 || values.size() != 5) {
        return bad(line, "drag takes X1 Y1 X2 Y2 MS");
    }
    session().drag(values[0], values[1], values[2], values[3],
                   static_cast<std::int64_t>(values[4]));
    return true;
}

bool ScriptRunner::runFollow(const Line& line) {
    if (line.args != 1) {
        return unknown(line);
    }
    if (!session().follow(line.words[1])) {
        report("no link \"" + line.words[1] + "\" in the web page shown", line.number);
    }
    return true;
}

bool ScriptRunner::runPinch(const Line& line) {
    const auto values = numbers(line.words);
    // FROM and TO must not be negative, while X and Y are passed on with any sign.
    if (line.args != 5 || values.size() != 5 || values[2] < 0 || values[3] < 0) {
        return bad(line, "pinch takes X Y FROM TO MS");
    }
    session().pinch(values[0], values[1], values[2], values[3],
                    static_cast<std::int64_t>(values[4]));
    return true;
}

bool ScriptRunner::runDoubleTap(const Line& line) {
    const auto values = numbers(line.words);
    if (line.args != 2 || values.size() != 2) {
        return bad(line, "double-tap takes X Y");
    }
    session().doubleTap(values[0], values[1]);
    return true;
}

// Serves back, activate, deactivate and rotate. The last branch has no test of its own, so any
// other command sent here from the table would rotate the device.
bool ScriptRunner::runDeviceAction(const Line& line) {
    if (line.args != 0) {
        return unknown(line);
    }
    const std::string& command = line.words[0];
    auto& s = session();
    if (command == "back") {
        s.back();
    } else if (command == "activate") {
        s.activate();
    } else if (command == "deactivate") {
        s.deactivate();
    } else {
        s.world().stage().rotate();
    }
    return true;
}

// `activate` alone: the app comes back to the foreground; `activate "NAME"`: a screen reader
// performs an element's press action.
bool ScriptRunner::runActivate(const Line& line) {
    // Without a name the line goes on to runDeviceAction(), which finds "activate" in words[0]
    // again.
    if (line.args == 0) {
        return runDeviceAction(line);
    }
    if (line.args != 1) {
        return unknown(line);
    }
    // The answer is a text that is empty on success, so the session's own reason goes into the
    // report.
    const std::string failure = session().activateAccessible(line.words[1]);
    if (!failure.empty()) {
        report(failure, line.number);
    }
    return true;
}

bool ScriptRunner::runKey(const Line& line) {
    // The flag beside the key code stands for shift: "tab" and "shift-tab" share one code and
    // differ in it alone.
    static const std::map<std::string, std::pair<std::uint32_t, bool>, std::less<>> KEYS = {
        {"tab", {platform::KEY_TAB, false}},        {"shift-tab", {platform::KEY_TAB, true}},
        {"enter", {platform::KEY_ENTER, false}},    {"space", {platform::KEY_SPACE, false}},
        {"up", {platform::KEY_UP, false}},          {"down", {platform::KEY_DOWN, false}},
        {"left", {platform::KEY_LEFT, false}},      {"right", {platform::KEY_RIGHT, false}},
        {"pageup", {platform::KEY_PAGE_UP, false}}, {"pagedown", {platform::KEY_PAGE_DOWN, false}}};
    // A wrong number of words is treated like an unknown name, so both end in the same message and
    // words[1] is read only when it exists.
    const auto key = line.args == 1 ? KEYS.find(line.words[1]) : KEYS.end();
    if (key == KEYS.end()) {
        return bad(line,
                   "key takes tab, shift-tab, enter, space, up, down, left, right, pageup or "
                   "pagedown");
    }
    session().key(key->second.first, key->second.second);
    return true;
}

bool ScriptRunner::runCancel(const Line& line) {
    if (line.args != 0) {
        return unknown(line);
    }
    if (!session().world().dialogs().cancelProgress()) {
        report("no progress dialog to cancel", line.number);
    }
    return true;
}

bool ScriptRunner::runRestart(const Line& line) {
    if (line.args != 0) {
        return unknown(line);
    }
    // With no session yet, this simply starts one. Failures counted so far stay counted.
    restart();
    return true;
}

bool ScriptRunner::runChoose(const Line& line) {
    // Two words with "notification" choose from the local notifications; a single word chooses an
    // option of the open dialog by index, counted from 0.
    if (line.args == 2 && line.words[1] == "notification") {
        auto index = number(line.words[2]);
        // An index that is no number is reported like a missing notification, so the script goes
        // on. It is tested first, because the optional must not be read when empty.
        if (!index ||
            !session().world().localNotifications().choose(static_cast<std::size_t>(*index))) {
            report("no notification " + line.words[2] + " to choose", line.number);
        }
        return true;
    }
    if (line.args != 1) {
        return unknown(line);
    }
    auto index = number(line.words[1]);
    if (!index || !session().world().dialogs().choose(static_cast<int>(*index))) {
        report("no alert to choose from", line.number);
    }
    return true;
}

bool ScriptRunner::runDelay(const Line& line) {
    if (line.args != 1) {
        return unknown(line);
    }
    std::string call;
    std::int64_t ms = 0;
    if (!SimSession::parseDelay(line.words[1], call, ms)) {
        return bad(line, "delay takes CALL=MS or MS");
    }
    // Stored in the options so that a session started or restarted later has the delay too; a
    // running one is told directly. The command does not start the app by itself.
    mOptions.delaysMs[call] = ms;
    if (mSession) {
        mSession->setDelay(call, ms);
    }
    return true;
}

bool ScriptRunner::runHang(const Line& line) {
    if (line.args != 1) {
        return unknown(line);
    }
    if (!SimSession::isCallName(line.words[1])) {
        return bad(line, "hang takes a call name, not " + line.words[1]);
    }
    // Hangs add up and outlast a restart, since they stay in the options until "recover" clears
    // them.
    mOptions.hangs.insert(line.words[1]);
    if (mSession) {
        mSession->setHang(line.words[1]);
    }
    return true;
}

bool ScriptRunner::runNetwork(const Line& line) {
    if (line.args != 1 || (line.words[1] != "on" && line.words[1] != "off")) {
        return unknown(line);
    }
    // As with delays, the switch is kept for later sessions and passed on to a running one.
    mOptions.offline = line.words[1] == "off";
    if (mSession) {
        mSession->setOffline(mOptions.offline);
    }
    return true;
}

bool ScriptRunner::runPush(const Line& line) {
    const auto& words = line.words;
    if (line.args != 1 && (line.args != 2 || words[2] != "background")) {
        return bad(line, "push takes FILE [background]");
    }
    // Read as binary and whole, so the payload reaches the app byte for byte. A file that cannot
    // be opened stops the script before a session is started for it.
    std::ifstream file(besideScript(words[1]), std::ios::binary);
    if (!file) {
        return bad(line, "cannot read " + words[1]);
    }
    std::ostringstream payload;
    payload << file.rdbuf();
    // The check above lets a second argument through only if it is "background", so the count
    // alone tells.
    session().push(payload.str(), line.args == 2);
    return true;
}

bool ScriptRunner::runPushText(const Line& line) {
    const auto& words = line.words;
    if (line.args != 1 && (line.args != 2 || words[2] != "background")) {
        return bad(line, "push-text takes \"PAYLOAD\" [background]");
    }
    session().push(words[1], line.args == 2);
    return true;
}

bool ScriptRunner::runRecover(const Line& line) {
    if (line.args != 0) {
        return bad(line, "recover takes nothing");
    }
    // The options go along to be changed: recovery clears the offline switch, delays and hangs in
    // them, so a later restart does not bring those back.
    const std::string failure = Recovery::run(session(), mOptions);
    if (!failure.empty()) {
        // Failed recoveries have a count of their own, and report() adds them to the general
        // failures as well.
        ++mFailedRecoveries;
        report("recovery failed: " + failure, line.number);
    }
    return true;
}

bool ScriptRunner::runCamera(const Line& line) {
    static const std::map<std::string, platform::ScannerService::Authorisation> ANSWERS = {
        {"grant", platform::ScannerService::Authorisation::Authorised},
        {"deny", platform::ScannerService::Authorisation::Denied},
        {"restrict", platform::ScannerService::Authorisation::Restricted}};
    const auto answer = line.args == 1 ? ANSWERS.find(line.words[1]) : ANSWERS.end();
    if (answer == ANSWERS.end()) {
        return bad(line, "camera takes grant, deny or restrict");
    }
    session().camera(answer->second);
    return true;
}

bool ScriptRunner::runScan(const Line& line) {
    const auto& words = line.words;
    // "cancel" alone is the command. A code that reads "cancel" can still be scanned by naming its
    // symbology, as in "scan cancel QR".
    if (line.args == 1 && words[1] == "cancel") {
        if (!session().cancelScan()) {
            report("no scanner open to cancel", line.number);
        }
        return true;
    }
    if (line.args != 1 && line.args != 2) {
        return bad(line, "scan takes \"CODE\" [SYMBOLOGY] or cancel");
    }
    // A code without a symbology is read as QR. An unknown symbology stops the script, whereas a
    // scanner that is not open is a counted failure.
    const auto symbology = line.args == 2 ? symbologyNamed(words[2]) : platform::SYMBOLOGY_QR;
    if (!symbology) {
        return bad(line, "scan takes \"CODE\" [QR|I25|number]");
    }
    if (!session().scan(words[1], *symbology)) {
        report("no scanner open to read \"" + words[1] + "\"", line.number);
    }
    return true;
}

bool ScriptRunner::runDump(const Line& line) {
    if (line.args != 0) {
        return unknown(line);
    }
    mOut << session().dump().dump(2) << "\n";
    return true;
}

bool ScriptRunner::runExpect(const Line& line) {
    if (line.args < 2) {
        return unknown(line);
    }
    const auto& words = line.words;
    // The "no" is taken out here, so `expect no text "A"` and `expect text "A"` both leave {text,
    // A} in `rest` and differ in the flag alone.
    const bool negated = words[1] == "no";
    const std::vector<std::string> rest(words.begin() + (negated ? 2 : 1), words.end());
    // A third word names the requests' address part, or an accessible element's role.
    const bool counted =
        rest.size() == 3 && (rest[0] == "requests" || rest[0] == "accessible") && !negated;
    if (rest.size() != 2 && !counted) {
        return bad(line,
                   "expect takes screen ID, text \"TEXT\", no text \"TEXT\", image \"NAME\", no "
                   "image \"NAME\", url \"PART\", title \"TEXT\", history N, link \"PART\", music "
                   "STATE, accessible [ROLE] \"NAME\", no accessible \"NAME\", notifications N, "
                   "[no] notification \"TEXT\", [no] calendar \"TEXT\" or requests [\"PART\"] N");
    }
    // There are three outcomes: none means the expectation is unknown and stops the script, an
    // empty text means it held, and any other text is reported while the script goes on.
    const auto failure = expectationFailure(rest, negated, counted);
    if (!failure) {
        return bad(line, "unknown expectation " + rest[0]);
    }
    if (!failure->empty()) {
        report(*failure, line.number);
    }
    return true;
}

// Where "no" is allowed, an expectation holds when what was found differs from `negated`. The
// branches that require !negated have no such form, so "expect no screen X" falls through to the
// end and counts as unknown.
std::optional<std::string> ScriptRunner::expectationFailure(const std::vector<std::string>& rest,
                                                            bool negated, bool counted) {
    auto& s = session();
    const std::string seen = negated ? "unexpected" : "no";
    if (rest[0] == "screen" && !negated) {
        // "ID*": any screen whose id starts with ID (ids made at run time).
        const std::string& wanted = rest[1];
        const bool prefix = !wanted.empty() && wanted.back() == '*';
        const std::string active = s.activeScreenID();
        // rfind from position 0 can match only at the very start: "shop*" accepts "shop_12" but
        // not "my_shop". A lone "*" accepts any screen.
        const bool held =
            prefix ? active.rfind(wanted.substr(0, wanted.size() - 1), 0) == 0 : active == wanted;
        return held ? "" : "expected screen " + rest[1] + ", active is " + active;
    }
    if (rest[0] == "text") {
        return s.hasVisibleText(rest[1]) != negated ? ""
                                                    : seen + " visible text \"" + rest[1] + "\"";
    }
    if (rest[0] == "accessible") {
        const std::string role = counted ? rest[1] : std::string{};
        // A role that does not exist is named as such, so that a misspelt one is not taken for a
        // missing element.
        if (counted && kit::access::roleFromName(role) == kit::access::AccessibleRole::None) {
            return "no accessible role " + role;
        }
        const std::string what = (counted ? role + " " : std::string{}) + "\"" + rest.back() + "\"";
        return s.hasAccessible(role, rest.back()) != negated ? "" : seen + " accessible " + what;
    }
    if (rest[0] == "image") {
        return s.hasVisibleImage(rest[1]) != negated ? ""
                                                     : seen + " visible image \"" + rest[1] + "\"";
    }
    // An empty text is still a value here, so a web expectation that held returns at once; only
    // none passes on to the branches below.
    if (auto web = webExpectation(s, rest, negated)) {
        return web;
    }
    if (rest[0] == "music" && !negated) {
        const std::string state = musicState();
        return state == rest[1] ? "" : "expected music " + rest[1] + ", it is " + state;
    }
    if (rest[0] == "notifications" && !negated) {
        // A count that is no number fails with the same message as a wrong one and does not stop
        // the script.
        auto count = number(rest[1]);
        const auto shown = s.world().localNotifications().shown().size();
        if (count && static_cast<std::size_t>(*count) == shown) {
            return "";
        }
        return "expected " + rest[1] + " notifications, " + std::to_string(shown) + " shown";
    }
    if (rest[0] == "notification") {
        const auto& shown = s.world().localNotifications().shown();
        const bool found = std::any_of(shown.begin(), shown.end(), [&](const auto& notification) {
            return notification.body.find(rest[1]) != std::string::npos;
        });
        return found != negated ? "" : seen + " notification \"" + rest[1] + "\"";
    }
    if (rest[0] == "calendar") {
        return calendarHolds(rest[1]) != negated ? "" : seen + " calendar text \"" + rest[1] + "\"";
    }
    if (rest[0] == "requests" && !negated) {
        const std::string part = counted ? rest[1] : std::string{};
        // The count is the last word in both forms: `requests 3` and `requests "api" 3`. It must
        // match exactly; more requests than expected fail too.
        auto count = number(rest.back());
        const auto sent = s.world().http().requestsTo(part).size();
        if (count && static_cast<std::size_t>(*count) == sent) {
            return "";
        }
        return "expected " + rest.back() + " requests" +
               (counted ? " to \"" + part + "\"" : std::string{}) + ", " + std::to_string(sent) +
               " sent";
    }
    return std::nullopt;
}

// The file is read unfolded, so a script can name a long SUMMARY or DESCRIPTION whole.
bool ScriptRunner::calendarHolds(const std::string& text) {
    // Only the last event is searched. Without one nothing is found, so "expect no calendar" then
    // holds.
    const auto* event = session().world().calendar().last();
    if (!event) {
        return false;
    }
    std::string unfolded;
    unfolded.reserve(event->text.size());
    for (std::size_t i = 0; i < event->text.size(); ++i) {
        // A line break followed by a blank or tab marks a folded line. The three characters are
        // dropped, two here and one by the loop's own step, so "SUM\r\n MARY" becomes "SUMMARY".
        // Near the end compare() sees fewer characters and simply does not match.
        if (event->text.compare(i, 3, "\r\n ") == 0 || event->text.compare(i, 3, "\r\n\t") == 0) {
            i += 2;
            continue;
        }
        unfolded += event->text[i];
    }
    return unfolded.find(text) != std::string::npos;
}

}  // namespace velantis_sim
