/*
 * Makes one script command per call from random draws and the current state of the session. next
 * first gives the regular recovery its turn, then lets answerOpenThings respond to a prompt, scan,
 * dialog or web page that is open, and rolls for a weighted action only if that declines. The
 * helpers return finished command lines, so free text has to go through quoted to stay one
 * argument on one line.
 */
#include "MonkeyGenerator.h"

#include <array>
#include <cmath>
#include <sstream>

#include "SimSession.h"
#include "kit/Stage.h"

namespace velantis_monkey {

namespace {

// Calls a delay or a hang may name.
const std::array<const char*, 13> CALLS = {"*",
                                           "getappstructure",
                                           "getnews",
                                           "getschedule",
                                           "getplayerlist",
                                           "getplayerdetails",
                                           "getgallery",
                                           "getlivemessages",
                                           "updatedevice",
                                           "uploads",
                                           "start.php",
                                           "info.php",
                                           "playlistItems"};

// Rounds to a whole number, as 123.6 to "124". The stream's six significant digits are enough for
// screen coordinates.
std::string point(double value) {
    std::ostringstream out;
    out << std::round(value);
    return out.str();
}

}  // namespace

MonkeyGenerator::MonkeyGenerator(std::uint64_t seed) : mRandom(seed) {}

// Escapes quotes and backslashes, so that a quote inside the text does not end the argument: say
// "hi" becomes "say \"hi\"".
std::string MonkeyGenerator::quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        // A script has one command a line.
        out += c == '\n' || c == '\r' ? ' ' : c;
    }
    return out + "\"";
}

std::string MonkeyGenerator::next(velantis_sim::SimSession& session) {
    // Counts every call, including those that answer a dialog, so recoveries come at a fixed
    // distance in the script, whatever is open at the time.
    if (++mCount % RECOVERY_EVERY == 0) {
        return "recover";
    }
    bool answered = false;
    std::string line = answerOpenThings(session, answered);
    if (answered) {
        return line;
    }
    // While there is no stage, an area of 320 by 480 stands in, so that taps and gestures still
    // get coordinates.
    const kit::Stage* stage = session.stage();
    const double width = stage ? stage->stageWidth() : 320;
    const double height = stage ? stage->stageHeight() : 480;
    // The bounds below are running totals. Out of 100 they give 24 to text taps, 8 to blind taps,
    // 20 to gestures, 7 to back, 2 to rotate, 3 to activation, 6 to network, 3 to push, 1 to
    // camera and the remaining 26 to advance. Changing one share means shifting every bound after
    // it.
    const int roll = below(100);
    if (roll < 24) {
        line = tapVisibleText(session);
        // With no text on screen this share turns into a tap anywhere.
        return line.empty() ? "tap " + point(between(0, width)) + " " + point(between(0, height))
                            : line;
    }
    if (roll < 32) {
        return "tap " + point(between(0, width)) + " " + point(between(0, height));
    }
    if (roll < 52) {
        return gesture(width, height);
    }
    if (roll < 59) {
        return "back";
    }
    if (roll < 61) {
        return "rotate";
    }
    if (roll < 64) {
        return chance(0.5) ? "deactivate" : "activate";
    }
    if (roll < 70) {
        return network();
    }
    if (roll < 73) {
        return push();
    }
    if (roll < 74) {
        static const std::array<const char*, 3> ANSWERS = {"grant", "deny", "restrict"};
        // Unlike in answerOpenThings, this answer is given without looking whether a prompt is
        // open.
        return std::string("camera ") + ANSWERS[below(3)];
    }
    return advance();
}

// Answers what is open only with some probability, so a run also goes on with a prompt or dialog
// left standing. A missed chance falls through to the next kind. answered, not an empty string,
// tells next whether to use the result, so each way out without a command must set it to false.
std::string MonkeyGenerator::answerOpenThings(velantis_sim::SimSession& session, bool& answered) {
    auto& world = session.world();
    answered = true;
    if (world.scanner().isPromptOpen() && chance(0.6)) {
        static const std::array<const char*, 3> ANSWERS = {"grant", "deny", "restrict"};
        return std::string("camera ") + ANSWERS[below(3)];
    }
    if (world.scanner().isScanning() && chance(0.6)) {
        return chance(0.2) ? "scan cancel"
                           : "scan " + quoted(scanCode()) + (chance(0.2) ? " I25" : "");
    }
    const auto dialogs = world.dialogs().openDialogs();
    if (!dialogs.empty() && chance(0.5)) {
        const auto* dialog = dialogs.back();
        if (dialog->progress) {
            // A progress dialog that cannot be cancelled has nothing to answer, so next rolls for
            // an ordinary action and the web page is not tried.
            if (dialog->cancelable) {
                return "cancel";
            }
            answered = false;
            return {};
        }
        // Draws from one value more than there are options: two options give 0, 1 or 2.
        return "choose " + std::to_string(below(static_cast<int>(dialog->options.size()) + 1));
    }
    const auto* view = world.webViews().active();
    if (view && !view->links().empty() && chance(0.1)) {
        const auto& link = view->links()[below(static_cast<int>(view->links().size()))];
        // The command names a link by its text, so a link without any is passed over.
        if (!link.text.empty()) {
            // Takes the first line of the text; without a line break find returns npos and substr
            // keeps it whole.
            return "follow " + quoted(link.text.substr(0, link.text.find('\n')));
        }
    }
    answered = false;
    return {};
}

// Aims at the middle of a randomly chosen visible text. The empty result for a screen without text
// makes next tap blindly instead.
std::string MonkeyGenerator::tapVisibleText(velantis_sim::SimSession& session) {
    const auto texts = session.visibleTexts();
    if (texts.empty()) {
        return {};
    }
    const auto& text = texts[below(static_cast<int>(texts.size()))];
    const double x = text.rect.x + text.rect.width / 2;
    const double y = text.rect.y + text.rect.height / 2;
    return "tap " + point(x) + " " + point(y);
}

std::string MonkeyGenerator::gesture(double width, double height) {
    const double x = between(0, width);
    const double y = between(0, height);
    const int kind = below(7);
    if (kind == 0) {
        // A pull on a list from near its top, as a refresh asks.
        return "drag " + point(x) + " " + point(between(60, 200)) + " " + point(x) + " " +
               point(between(300, height)) + " " + std::to_string(16 + below(400));
    }
    if (kind == 1) {
        // A throw: far in few frames.
        return "drag " + point(x) + " " + point(y) + " " + point(between(0, width)) + " " +
               point(between(0, height)) + " " + std::to_string(16 + below(60));
    }
    if (kind == 2) {
        return "pinch " + point(x) + " " + point(y) + " " + point(between(10, width)) + " " +
               point(between(10, width)) + " " + std::to_string(50 + below(500));
    }
    if (kind == 3) {
        return "double-tap " + point(x) + " " + point(y);
    }
    // A swipe across, as between pages or pictures.
    const bool across = kind == 4;
    // Kind 4 keeps y and moves x; kinds 5 and 6 keep x and move y, so vertical swipes are twice as
    // likely as sideways ones.
    return "drag " + point(x) + " " + point(y) + " " + point(across ? between(0, width) : x) + " " +
           point(across ? y : between(0, height)) + " " + std::to_string(50 + below(700));
}

// Of ten draws three switch the network off, four switch it on, two delay a call and one hangs it.
std::string MonkeyGenerator::network() {
    const int kind = below(10);
    if (kind < 3) {
        return "network off";
    }
    if (kind < 7) {
        return "network on";
    }
    const std::string call = CALLS[below(static_cast<int>(CALLS.size()))];
    if (kind < 9) {
        // Half of the delays stay below 3000, the other half range up to 69999.
        return "delay " + call + "=" + std::to_string(below(2) == 0 ? below(3000) : below(70000));
    }
    return "hang " + call;
}

// Varies the shape of the payload: the alert as text or object, screenId as number or string, data
// as an object or as JSON inside a string. The last two cases give a truncated payload and ones
// with no usable fields.
std::string MonkeyGenerator::push() {
    // About one id in eight is too large for a 64-bit integer.
    const std::string id = below(8) == 0 ? "99999999999999999999999" : std::to_string(below(60));
    const std::string text = chance(0.3) ? randomUnicode(1 + below(40)) : "Fresh news";
    std::string json = text;
    // The text inside the JSON strings must stay JSON: no quotes or backslashes from the
    // random part.
    for (auto& c : json) {
        // Working byte by byte leaves other characters whole, because in UTF-8 neither of these
        // two occurs inside a longer sequence.
        if (c == '"' || c == '\\') {
            c = '_';
        }
    }
    std::string payload;
    switch (below(6)) {
        case 0:
            payload = R"({"aps": {"alert": ")" + json + R"("}, "data": {"screenId": )" + id + "}}";
            break;
        case 1:
            payload = R"({"aps": {"alert": {"title": "Velantis", "body": ")" + json +
                      R"("}, "badge": )" + std::to_string(below(100)) +
                      R"(}, "data": {"screenId": ")" + id + R"("}})";
            break;
        case 2:
            // Here data is a string that itself holds JSON, so its inner quotes are escaped once
            // for the payload, and quoted escapes everything again for the script line.
            payload =
                R"({"contentText": ")" + json + R"(", "data": "{\"screenId\": )" + id + R"(}"})";
            break;
        case 3:
            payload = R"({"contentText": ")" + json + R"(", "data": {"screenId": )" + id + "}}";
            break;
        case 4:
            payload = R"({"aps": {"alert": ")" + json + R"("}, "data": {"screenId": )" + id + "}}";
            // Keeps between 0 and all but one of the bytes, so at least the closing brace is gone.
            // The cut may also fall inside a multi-byte character.
            payload.resize(static_cast<std::size_t>(below(static_cast<int>(payload.size()))));
            break;
        default:
            payload =
                chance(0.5) ? "not json at all" : R"({"aps": [1, {"alert": null}], "data": 7})";
            break;
    }
    return "push-text " + quoted(payload) + (chance(0.3) ? " background" : "");
}

std::string MonkeyGenerator::scanCode() {
    switch (below(9)) {
        case 0:
            return "javascript:alert(1)";
        case 1:
            return "file:///etc/passwd";
        case 2:
            return "http://";
        case 3:
            return std::string(10000, 'A');
        case 4:
            return randomUnicode(1 + below(60));
        case 5:
            return "http://127.0.0.1:8080/app?poster=" + std::to_string(below(12));
        case 6:
            return "app://velantis/" + std::to_string(below(60));
        case 7:
            return std::to_string(below(1000000000));
        default:
            // The length may be 0, which leaves nothing after the slash.
            return "https://127.0.0.1:8080/" + randomUnicode(below(10));
    }
}

// One draw in twenty is a long step of 5000 to 69999, four are short ones of 17 to 166, and the
// other fifteen lie between 100 and 2599.
std::string MonkeyGenerator::advance() {
    const int kind = below(20);
    if (kind == 0) {
        return "advance " + std::to_string(5000 + below(65000));
    }
    if (kind < 5) {
        return "advance " + std::to_string(17 + below(150));
    }
    return "advance " + std::to_string(100 + below(2500));
}

// length counts code points, so the result can have up to four times as many bytes.
std::string MonkeyGenerator::randomUnicode(int length) {
    std::string out;
    for (int i = 0; i < length; ++i) {
        // Mostly from the planes people write in, sometimes far out; never a surrogate or a
        // control character (a script line holds the text).
        std::uint32_t code = chance(0.7) ? 0x20 + below(0x2fe0) : 0x3000 + below(0x10c000);
        // The far range runs from 0x3000 to 0x10efff and so spans the surrogates, which have no
        // valid UTF-8 form; U+FFFD takes their place.
        if (code >= 0xd800 && code <= 0xdfff) {
            code = 0xfffd;
        }
        // Encodes by hand: the first byte shows the length, and each further one carries six bits.
        // For example 0xe9 becomes 0xc3 0xa9.
        if (code < 0x80) {
            // Codes start at 0x20, so 0x7f is the one control character left in the ASCII range.
            out += static_cast<char>(code == 0x7f ? '?' : code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xc0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xe0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        }
    }
    return out;
}

}  // namespace velantis_monkey
