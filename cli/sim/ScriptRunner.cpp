#include "ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

#include "musicplayer/QuorvelMusicPlayer.h"

namespace velantis_sim {

namespace {

// "playing", "paused" or "stopped", as the header's stop button sees the player.
std::string musicState() {
    if (!app::QuorvelMusicPlayer::hasInstance() ||
        !app::QuorvelMusicPlayer::instance().isPlaying()) {
        return "stopped";
    }
    return app::QuorvelMusicPlayer::instance().isPaused() ? "paused" : "playing";
}

}  // namespace

namespace {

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
    if (!value || *value != static_cast<int>(*value)) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<double> number(const std::string& word) {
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
    const std::string& what = rest[0];
    const std::string& value = rest[1];
    if (what == "link") {
        const auto& opened = session.world().links().opened();
        const bool found = std::any_of(opened.begin(), opened.end(), [&](const std::string& url) {
            return url.find(value) != std::string::npos;
        });
        if (found == negated) {
            return std::string(negated ? "a" : "no") + " link with \"" + value +
                   "\" was handed to the system";
        }
        return std::string{};
    }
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
    if ((shown.find(value) != std::string::npos) == negated) {
        return "the web view's " + what + " is \"" + shown + "\"";
    }
    return std::string{};
}

// The numbers among a command's arguments (words[0] is the command).
std::vector<double> numbers(const std::vector<std::string>& words) {
    std::vector<double> values;
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (auto value = number(words[i])) {
            values.push_back(*value);
        }
    }
    return values;
}

}  // namespace

ScriptRunner::ScriptRunner(SimSession::Options options, std::ostream& out, std::ostream& errors)
    : mOptions(std::move(options)), mOut(out), mErrors(errors) {}

ScriptRunner::~ScriptRunner() = default;

std::optional<std::vector<std::string>> ScriptRunner::split(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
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

SimSession& ScriptRunner::session() {
    if (!mSession) {
        mSession = std::make_unique<SimSession>(mOptions);
    }
    return *mSession;
}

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

int ScriptRunner::run(std::istream& script) {
    std::string line;
    int lineNumber = 0;
    while (std::getline(script, line)) {
        ++lineNumber;
        auto words = split(line);
        if (!words) {
            report("unclosed quote", lineNumber);
            return 2;
        }
        if (words->empty() || (*words)[0].front() == '#') {
            continue;
        }
        if (!runLine(*words, lineNumber)) {
            return 2;
        }
    }
    return mFailures == 0 ? 0 : 1;
}

bool ScriptRunner::runLine(const std::vector<std::string>& words, int lineNumber) {
    const std::string& command = words[0];
    const std::size_t args = words.size() - 1;
    auto bad = [&](const std::string& why) {
        mErrors << "line " << lineNumber << ": " << why << "\n";
        return false;
    };
    if (command == "device" || command == "lang") {
        if (args != 1) {
            return bad(command + " takes one word");
        }
        if (mSession) {
            return bad(command + " must come before the app starts");
        }
        (command == "device" ? mOptions.device : mOptions.language) = words[1];
        return true;
    }
    if (command == "content") {
        if (args != 1) {
            return bad("content takes one folder");
        }
        if (mSession) {
            return bad("content must come before the app starts");
        }
        const bool relative = !words[1].empty() && words[1].front() != '/';
        mOptions.contentDirs.push_back(
            relative && !mBaseDirectory.empty() ? mBaseDirectory + "/" + words[1] : words[1]);
        return true;
    }
    if (command == "advance") {
        auto ms = args == 1 ? number(words[1]) : std::nullopt;
        if (!ms || *ms < 0) {
            return bad("advance takes milliseconds");
        }
        session().advance(static_cast<std::int64_t>(*ms));
        return true;
    }
    if (command == "tap" && args == 1) {
        if (!session().tapText(words[1])) {
            report("no visible text \"" + words[1] + "\" to tap", lineNumber);
        }
        return true;
    }
    if (command == "tap" && args == 2) {
        auto x = number(words[1]);
        auto y = number(words[2]);
        if (!x || !y) {
            return bad("tap takes \"TEXT\" or X Y");
        }
        session().tap(*x, *y);
        return true;
    }
    if (command == "drag") {
        std::vector<double> values;
        for (std::size_t i = 1; i < words.size(); ++i) {
            if (auto value = number(words[i])) {
                values.push_back(*value);
            }
        }
        if (args != 5 || values.size() != 5) {
            return bad("drag takes X1 Y1 X2 Y2 MS");
        }
        session().drag(values[0], values[1], values[2], values[3],
                       static_cast<std::int64_t>(values[4]));
        return true;
    }
    if (command == "follow" && args == 1) {
        if (!session().follow(words[1])) {
            report("no link \"" + words[1] + "\" in the web page shown", lineNumber);
        }
        return true;
    }
    if (command == "pinch") {
        const auto values = numbers(words);
        if (args != 5 || values.size() != 5 || values[2] < 0 || values[3] < 0) {
            return bad("pinch takes X Y FROM TO MS");
        }
        session().pinch(values[0], values[1], values[2], values[3],
                        static_cast<std::int64_t>(values[4]));
        return true;
    }
    if (command == "double-tap") {
        const auto values = numbers(words);
        if (args != 2 || values.size() != 2) {
            return bad("double-tap takes X Y");
        }
        session().doubleTap(values[0], values[1]);
        return true;
    }
    if (args == 0 && command == "back") {
        session().back();
        return true;
    }
    if (args == 0 && command == "activate") {
        session().activate();
        return true;
    }
    if (args == 0 && command == "deactivate") {
        session().deactivate();
        return true;
    }
    if (args == 0 && command == "rotate") {
        session().world().stage().rotate();
        return true;
    }
    if (args == 0 && command == "cancel") {
        if (!session().world().dialogs().cancelProgress()) {
            report("no progress dialog to cancel", lineNumber);
        }
        return true;
    }
    if (command == "choose" && args == 1) {
        auto index = number(words[1]);
        if (!index || !session().world().dialogs().choose(static_cast<int>(*index))) {
            report("no alert to choose from", lineNumber);
        }
        return true;
    }
    if (command == "delay" && args == 1) {
        std::string call;
        std::int64_t ms = 0;
        if (!SimSession::parseDelay(words[1], call, ms)) {
            return bad("delay takes CALL=MS or MS");
        }
        mOptions.delaysMs[call] = ms;
        if (mSession) {
            mSession->setDelay(call, ms);
        }
        return true;
    }
    if (command == "hang" && args == 1) {
        if (!SimSession::isCallName(words[1])) {
            return bad("hang takes a call name, not " + words[1]);
        }
        mOptions.hangs.insert(words[1]);
        if (mSession) {
            mSession->setHang(words[1]);
        }
        return true;
    }
    if (command == "network" && args == 1 && (words[1] == "on" || words[1] == "off")) {
        mOptions.offline = words[1] == "off";
        if (mSession) {
            mSession->setOffline(mOptions.offline);
        }
        return true;
    }
    if (command == "push" && (args == 1 || (args == 2 && words[2] == "background"))) {
        const bool relative = !words[1].empty() && words[1].front() != '/';
        const std::string path =
            relative && !mBaseDirectory.empty() ? mBaseDirectory + "/" + words[1] : words[1];
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            return bad("cannot read " + words[1]);
        }
        std::ostringstream payload;
        payload << file.rdbuf();
        session().push(payload.str(), args == 2);
        return true;
    }
    if (command == "push") {
        return bad("push takes FILE [background]");
    }
    if (command == "camera") {
        static const std::map<std::string, platform::ScannerService::Authorisation> ANSWERS = {
            {"grant", platform::ScannerService::Authorisation::Authorised},
            {"deny", platform::ScannerService::Authorisation::Denied},
            {"restrict", platform::ScannerService::Authorisation::Restricted}};
        const auto answer = args == 1 ? ANSWERS.find(words[1]) : ANSWERS.end();
        if (answer == ANSWERS.end()) {
            return bad("camera takes grant, deny or restrict");
        }
        session().camera(answer->second);
        return true;
    }
    if (command == "scan" && args == 1 && words[1] == "cancel") {
        if (!session().cancelScan()) {
            report("no scanner open to cancel", lineNumber);
        }
        return true;
    }
    if (command == "scan" && (args == 1 || args == 2)) {
        const auto symbology = args == 2 ? symbologyNamed(words[2]) : platform::SYMBOLOGY_QR;
        if (!symbology) {
            return bad("scan takes \"CODE\" [QR|I25|number]");
        }
        if (!session().scan(words[1], *symbology)) {
            report("no scanner open to read \"" + words[1] + "\"", lineNumber);
        }
        return true;
    }
    if (command == "scan") {
        return bad("scan takes \"CODE\" [SYMBOLOGY] or cancel");
    }
    if (args == 0 && command == "dump") {
        mOut << session().dump().dump(2) << "\n";
        return true;
    }
    if (command == "expect" && args >= 2) {
        const std::string& what = words[1];
        const bool negated = what == "no";
        const std::vector<std::string> rest(words.begin() + (negated ? 2 : 1), words.end());
        const bool counted = rest.size() == 3 && rest[0] == "requests" && !negated;
        if (rest.size() != 2 && !counted) {
            return bad(
                "expect takes screen ID, text \"TEXT\", no text \"TEXT\", image \"NAME\", no image "
                "\"NAME\", url \"PART\", title \"TEXT\", history N, link \"PART\", music STATE or "
                "requests [\"PART\"] N");
        }
        auto& s = session();
        if (rest[0] == "screen" && !negated) {
            // "ID*": any screen whose id starts with ID (ids made at run time).
            const std::string& wanted = rest[1];
            const bool prefix = !wanted.empty() && wanted.back() == '*';
            const std::string active = s.activeScreenID();
            if (prefix ? active.rfind(wanted.substr(0, wanted.size() - 1), 0) != 0
                       : active != wanted) {
                report("expected screen " + rest[1] + ", active is " + s.activeScreenID(),
                       lineNumber);
            }
            return true;
        }
        if (rest[0] == "text") {
            if (s.hasVisibleText(rest[1]) == negated) {
                report(std::string(negated ? "unexpected" : "no") + " visible text \"" + rest[1] +
                           "\"",
                       lineNumber);
            }
            return true;
        }
        if (rest[0] == "image") {
            if (s.hasVisibleImage(rest[1]) == negated) {
                report(std::string(negated ? "unexpected" : "no") + " visible image \"" + rest[1] +
                           "\"",
                       lineNumber);
            }
            return true;
        }
        if (auto web = webExpectation(s, rest, negated)) {
            if (!web->empty()) {
                report(*web, lineNumber);
            }
            return true;
        }
        if (rest[0] == "music" && !negated) {
            const std::string state = musicState();
            if (state != rest[1]) {
                report("expected music " + rest[1] + ", it is " + state, lineNumber);
            }
            return true;
        }
        if (rest[0] == "requests" && !negated) {
            const std::string part = counted ? rest[1] : std::string{};
            auto count = number(rest.back());
            const auto sent = s.world().http().requestsTo(part).size();
            if (!count || static_cast<std::size_t>(*count) != sent) {
                report("expected " + rest.back() + " requests" +
                           (counted ? " to \"" + part + "\"" : std::string{}) + ", " +
                           std::to_string(sent) + " sent",
                       lineNumber);
            }
            return true;
        }
        return bad("unknown expectation " + rest[0]);
    }
    return bad("unknown command " + command);
}

}  // namespace velantis_sim
