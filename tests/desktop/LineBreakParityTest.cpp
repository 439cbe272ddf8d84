// The simulator's metrics against the window's: every text of the demo content (its files and
// the replies the demo backend generates) and of the app's language files, in both languages,
// and names and news lines in the scripts the content may bring (set in the fallback faces), at
// the widths of every device profile and in the theme's text formats at the text scales 1, 1.5
// and 2, must break into the same lines.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "DemoBackend.h"
#include "DesktopFontMetrics.h"
#include "Roster.h"
#include "kit/ScreenDensityScaleManager.h"
#include "kit/text/TextLayout.h"
#include "platform/sim/FixedFontMetrics.h"
#include "platform/sim/SimFontMetrics.h"
#include "platform/sim/World.h"

namespace {

// One string to lay out. `html` is set when the string holds a '<' and decides whether
// lineStarts() hands it to the layout as markup or as plain text.
struct Text {
    std::string origin;  // file and language, for the failure message
    std::string utf8;
    bool html = false;
};

// Walks the JSON tree depth first and appends the strings it keeps. Iterating an object yields its
// values, so keys are not collected. Numbers, booleans, null and a discarded parse result end the
// walk without adding a text.
void collectStrings(const nlohmann::json& value, const std::string& origin,
                    std::vector<Text>& texts) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // The search covers the whole string, so a sentence that merely contains an address or a
        // picture name is left out as well.
        const bool address = text.find("://") != std::string::npos ||
                             text.find(".png") != std::string::npos ||
                             text.find(".jpg") != std::string::npos;
        // Keeps a string only if it has a space or a lowercase ASCII letter: "6:4" and "USA" drop
        // out, "Day 1" stays.
        if (!address && text.find_first_of(" abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
            texts.push_back({origin, text, text.find('<') != std::string::npos});
        }
        return;
    }
    if (!value.is_structured()) {
        return;
    }
    for (const auto& item : value) {
        collectStrings(item, origin, texts);
    }
}

// What the demo backend generates in `lang`: the order of play and scores, the players and
// every player's profile, a gallery, the live messages.
void collectGenerated(const std::string& lang, std::vector<Text>& texts) {
    demo::BackendOptions options;
    options.apiKey = "key";
    options.contentDirs = {std::string(VELANTIS_SOURCE_DIR) + "/demo/content"};
    const std::int64_t monday = 1373889600000;  // 2013-07-15 12:00 UTC, in the tournament week
    demo::DemoBackend backend(options, monday);
    // The paths carry the same moment as `monday`, in seconds instead of milliseconds:
    // 1373889600000 / 1000 = 1373889600.
    std::vector<std::string> calls = {"getschedule/key/1/0/" + lang + "/1373889600/schedule",
                                      "getschedule/key/1/0/" + lang + "/1373889600/scores",
                                      "getplayerlist/key/1/0/" + lang + "/1373889600/singles",
                                      "getgallery/key/1/0/" + lang + "/1373889600/day1",
                                      "getlivemessages/key/1/0/" + lang + "/1373889600"};
    for (const auto& player : demo::Roster::players()) {
        calls.push_back("getplayerdetails/key/1/0/" + lang + "/" + player.apiName +
                        "/1373889600/0");
    }
    for (const auto& call : calls) {
        demo::Request request;
        request.method = "POST";
        request.path = std::string(demo::DemoBackend::API_PREFIX) + call;
        const auto reply = backend.handle(request, monday);
        // With exceptions turned off, a reply that is not JSON comes back as a discarded value.
        // The check then names the call, collectStrings() adds nothing for it, and the other calls
        // still run.
        const auto json = nlohmann::json::parse(reply.body, nullptr, false);
        EXPECT_FALSE(json.is_discarded()) << call;
        collectStrings(json, lang + " " + call.substr(0, call.find('/')), texts);
    }
}

// Texts beyond the demo's Latin: Greek, Cyrillic, Chinese, Japanese, Korean, Hebrew, Arabic,
// emoji and symbols, with hyphens, slashes and the spaces that steer breaking.
const char* const SCRIPT_TEXTS[] = {
    "Ελένη Παπαδοπούλου-Κωνσταντινίδου κέρδισε τον τελικό μετά από τρία σετ",
    "Μαρία Σάκκαρη / Δέσποινα Παπαμιχαήλ",
    "Анастасия Павлюченкова-Кузнецова вышла в полуфинал после трёх сетов",
    "Ёлкина/Щербакова — Єва Лисенко, Ґаліна Їжакова",
    "李娜在中心球场以两盘获胜，将在周三的半决赛中对阵卫冕冠军。",
    "大坂なおみが決勝へ進出しました。次の試合は日曜日です。",
    "정현은 세 세트 끝에 승리했습니다",
    "🎾🏆 Zoë O'Brien-Smith 🇬🇧 👍🏽 👩\u200D👩\u200D👧 ⚡☀☂♥",
    "שרה לוי-כהן ניצחה בגמר",
    "فاطمة الزهراء تفوز باللقب",
    "Café\u00A0Noir\u200Bvon\u200Bder\u200BStraße, Ausgang 3/4, 10\u00A0km",
    "<p><b>Ελένη</b> und <i>Анастасия</i>: 李娜 🎾 https://127.0.0.1/news/2013/07/15/final</p>",
    "Donaudampfschifffahrtsgesellschaftskapitänswitwenrentenauszahlung",
};

std::vector<Text> everyText() {
    std::vector<Text> texts;
    std::vector<std::filesystem::path> files;
    for (const char* lang : {"en", "de"}) {
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(VELANTIS_SOURCE_DIR) / "demo/content" / lang)) {
            files.push_back(entry.path());
        }
        files.push_back(std::filesystem::path(VELANTIS_SOURCE_DIR) / "assets" /
                        (std::string("lang_") + lang + ".json"));
    }
    for (const auto& file : files) {
        std::ifstream in(file);
        const auto json = nlohmann::json::parse(in, nullptr, false);
        EXPECT_FALSE(json.is_discarded()) << file;
        collectStrings(
            json, file.parent_path().filename().string() + "/" + file.filename().string(), texts);
    }
    collectGenerated("en", texts);
    collectGenerated("de", texts);
    for (const char* text : SCRIPT_TEXTS) {
        texts.push_back({"scripts", text, std::string_view(text).find('<') != std::string::npos});
    }
    std::set<std::string> seen;
    std::erase_if(texts, [&seen](const Text& text) { return !seen.insert(text.utf8).second; });
    return texts;
}

// Full stage widths of every profile, upright and turned, and the narrower boxes texts sit
// in (inside the screen's gaps, and in a half-width column).
std::vector<float> everyWidth() {
    std::vector<float> widths;
    for (const auto& profile : platform::DeviceProfile::all()) {
        sim::World world(profile);
        const kit::ScreenDensityScaleManager scale(world.platform());
        for (double side : {scale.stageWidth(), scale.stageHeight()}) {
            // A side of 320 gives the widths 320, 284 and 136. Equal widths from different
            // profiles are not merged.
            for (double width : {side, side - 36, side / 2 - 24}) {
                widths.push_back(static_cast<float>(width));
            }
        }
    }
    return widths;
}

// The theme's formats at the text scales a user may choose.
std::vector<kit::TextFormat> themeFormats() {
    std::vector<kit::TextFormat> formats;
    auto add = [&formats](const char* font, float size, bool bold) {
        for (float scale : {1.0f, 1.5f, 2.0f}) {
            kit::TextFormat format;
            format.font = font;
            format.size = size * scale;
            format.bold = bold;
            formats.push_back(format);
        }
    };
    add("", 12, false);
    add("", 14, false);
    add("", 16, true);
    add("GothicNonCFF", 16, false);
    add("GothicNonCFF", 14, true);
    return formats;
}

// Lays the text out with the given metrics and returns the index of the first character of each
// line. Two equal results mean the same number of lines with the same breaks; glyph positions
// within a line are not compared. The layout is new for each call, so no state passes from one
// case to the next.
std::vector<std::uint32_t> lineStarts(platform::FontMetrics& metrics, const Text& text,
                                      const kit::TextFormat& format, float width) {
    kit::TextLayout layout(metrics);
    layout.setFormat(format);
    layout.setWordWrap(true);
    layout.setWidth(width);
    if (text.html) {
        layout.setHtmlText(text.utf8);
    } else {
        layout.setText(text.utf8);
    }
    std::vector<std::uint32_t> starts;
    for (const auto& line : layout.lines()) {
        starts.push_back(line.firstChar);
    }
    return starts;
}

TEST(LineBreakParity, TheSimulatorBreaksEveryDemoTextWhereTheWindowDoes) {
    desktop::DesktopFontMetrics window;
    sim::SimFontMetrics simulator;
    sim::FixedFontMetrics fixed;
    const auto texts = everyText();
    const auto widths = everyWidth();
    const auto formats = themeFormats();
    // Guards against a pass that proves little because the content shrank to a few strings.
    ASSERT_GT(texts.size(), 500u);
    int cases = 0;
    int fixedDiffers = 0;
    int simulatorDiffers = 0;
    for (const auto& text : texts) {
        for (const auto& format : formats) {
            for (float width : widths) {
                ++cases;
                const auto expected = lineStarts(window, text, format, width);
                // The fixed widths are only counted, as a yardstick for the printed summary; their
                // differences do not fail the test.
                fixedDiffers += lineStarts(fixed, text, format, width) != expected ? 1 : 0;
                if (lineStarts(simulator, text, format, width) != expected) {
                    ++simulatorDiffers;
                    // Not fatal, so a single run lists every case that differs. The text is cut to
                    // keep the message short.
                    ADD_FAILURE() << text.origin << " at width " << width << ", size "
                                  << format.size << ": \"" << text.utf8.substr(0, 60) << "\"";
                }
            }
        }
    }
    std::cout << "line breaks that differ from the window's: " << fixedDiffers
              << " with fixed widths, " << simulatorDiffers << " with the font files, of " << cases
              << " (" << texts.size() << " texts)\n";
    EXPECT_EQ(simulatorDiffers, 0);
}

// The line metrics and every advance the demo texts need are the window's, to the last bit
// a float carries.
TEST(LineBreakParity, MetricsMatchTheWindowForEveryStyle) {
    desktop::DesktopFontMetrics window;
    sim::SimFontMetrics simulator;
    std::u32string chars =
        U"AVWTo.,;:!?-\u2013\u2014\u2026\u00A0\t\u00C4\u00D6\u00DC\u00E4\u00F6"
        U"\u00FC\u00DF\u20AC\u201E\u201C\u00E9\U0001F600\u674E\u3042\uC815\u05E9\u0627"
        U"\u0416\u03A9\u2603\U0001F3BE\U0001F1EC";
    for (const auto& text : everyText()) {
        const auto rendered = [&] {
            kit::TextLayout layout(window);
            layout.setHtmlText(text.utf8);
            return layout.renderedChars();
        }();
        chars += rendered;
    }
    for (bool bold : {false, true}) {
        for (bool italic : {false, true}) {
            for (const char* face : {"", "GothicNonCFF"}) {
                platform::FontSpec font;
                font.face = window.faceId(face);
                font.bold = bold;
                font.italic = italic;
                font.size = 14;
                ASSERT_TRUE(simulator.loaded(font)) << face << bold << italic;
                EXPECT_FLOAT_EQ(simulator.ascent(font), window.ascent(font));
                EXPECT_FLOAT_EQ(simulator.descent(font), window.descent(font));
                for (char32_t c : chars) {
                    ASSERT_FLOAT_EQ(simulator.advance(font, c), window.advance(font, c))
                        << "U+" << std::hex << static_cast<std::uint32_t>(c) << " " << face << bold
                        << italic;
                }
            }
        }
    }
}

}  // namespace
