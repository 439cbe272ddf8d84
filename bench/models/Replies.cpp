/*
 * Builds three JSON documents as plain text: a nested menu tree, a tournament schedule and one
 * player's details. The first two are generated by loops and string concatenation, the third is a
 * fixed literal. Nothing here reads a clock, a random source or mutable shared state, so each
 * function returns the same bytes on every call and timings over them stay comparable. No JSON
 * library checks the result: commas, brackets and cross-references are right only because the
 * loops keep them so.
 */
#include "Replies.h"

#include <cstdio>

namespace bench_models {

namespace {

// Adds the quotes but escapes nothing, so the text must hold no double quote, backslash or control
// character. The HTML passed in by menuItem keeps to this by using single quotes around its
// attribute.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Writes one item and, by recursion, its whole subtree. The counter is passed by reference through
// all levels, so ids are unique and run in document order: the first root takes 1000, its first
// child 1001, that child's first child 1002.
std::string menuItem(int& nextId, int parentId, int depth) {
    // Taken before the recursion below moves the counter on; the children need this id as their
    // parent_id.
    const int id = nextId++;
    const auto n = std::to_string(id);
    std::string item =
        "{\"id\":" + quoted(n) + ",\"parent_id\":" + quoted(std::to_string(parentId)) +
        ",\"display_type\":\"" + std::to_string(id % 7) + "\",\"slideshow_type\":\"0\"" +
        ",\"content_type\":\"" + std::to_string(id % 20) + "\"" +
        ",\"content_params\":" + quoted("param_" + n) + ",\"content_images\":[\"img_" + n +
        "_1.jpg\",\"img_" + n + "_2.jpg\"]" + ",\"content_images_thumbs\":[\"th_" + n +
        "_1.jpg\",\"th_" + n + "_2.jpg\"]" +
        ",\"content_videos\":[],\"content_videos_titles\":[],\"content_videos_thumbs\":[]" +
        ",\"content_title\":" + quoted("Überschrift des Eintrags " + n) +
        ",\"content_subtitle\":" + quoted("Unterzeile " + n) + ",\"content_details\":" +
        quoted(
            "Ein längerer Text über das Turnier, die Spielerinnen und den Ablauf "
            "des Tages, damit der Eintrag so groß ist wie im Betrieb. " +
            n) +
        ",\"content_html\":" +
        quoted("<p>Absatz mit <b>fett</b> und <a href='app://12'>Link</a></p>") +
        ",\"content_link\":" + quoted("http://www.example.com/" + n) +
        ",\"title\":" + quoted("Menüpunkt " + n) + ",\"subtitle\":" + quoted("Untertitel " + n) +
        ",\"image\":" + quoted("menu_" + n + ".png") + ",\"position\":\"" + std::to_string(id) +
        "\",\"tabletHome\":\"0\"";
    // Children per item at depths 0, 1 and 2. One root therefore yields 1 + 4 + 16 + 176 = 197
    // items.
    static const int FAN_OUT[] = {4, 4, 11};
    // This bound must equal the number of entries in FAN_OUT. Items at depth 3 get no "elements"
    // key at all, not an empty array.
    if (depth < 3) {
        item += ",\"elements\":[";
        for (int i = 0; i < FAN_OUT[depth]; ++i) {
            if (i > 0) {
                item += ',';
            }
            item += menuItem(nextId, id, depth + 1);
        }
        item += ']';
    }
    return item + "}";
}

}  // namespace

std::string appStructureReply() {
    std::string reply = "[";
    // One counter serves all ten roots, so the second starts at 1197 and the 1970 items end at
    // 2969. Starting well above 0 keeps the roots' parent_id of 0 from matching a real item.
    int nextId = 1000;
    for (int i = 0; i < 10; ++i) {
        if (i > 0) {
            reply += ',';
        }
        reply += menuItem(nextId, 0, 0);
    }
    return reply + "]";
}

// Writes four lookup maps first, then the days, which refer to sequences, courts and matches by
// key; the matches refer to players the same way. 7 days of 12 courts with 10 matches make 840
// matches.
std::string scheduleReply() {
    constexpr int DAYS = 7;
    constexpr int COURTS = 12;
    constexpr int MATCHES = 10;
    constexpr int PLAYERS = 400;
    constexpr long long START = 1373882400;
    std::string reply = "{\"sequence_map\":{";
    for (int d = 0; d < DAYS; ++d) {
        reply += (d ? "," : "") + quoted("day" + std::to_string(d)) + ":" +
                 std::to_string(START + d * 86400);
    }
    reply += "},\"player_map\":{";
    for (int p = 0; p < PLAYERS; ++p) {
        const auto n = std::to_string(p);
        reply += std::string(p ? "," : "") + quoted("p" + n) +
                 ":{\"forename\":" + quoted("Vorname" + n) +
                 ",\"surname\":" + quoted("Nachname" + n) + ",\"country\":\"GER\"}";
    }
    reply += "},\"court_map\":{";
    for (int c = 0; c < COURTS; ++c) {
        reply += std::string(c ? "," : "") + quoted("c" + std::to_string(c)) + ":" +
                 quoted("Court " + std::to_string(c));
    }
    reply += "},\"match_map\":{";
    int match = 0;
    for (int d = 0; d < DAYS; ++d) {
        for (int c = 0; c < COURTS; ++c) {
            for (int m = 0; m < MATCHES; ++m, ++match) {
                // Every fourth match, starting with m0, lists four players instead of two.
                const bool isDouble = match % 4 == 0;
                // The players of a match never repeat. For two, the indices differ by 6 * match +
                // 1, which is odd and so no multiple of 400. For four, match is a multiple of 4
                // and the indices leave remainders 0, 1, 2 and 3 when divided by 4: match 4 gets
                // p4, p29, p54 and p71.
                std::string players = quoted("p" + std::to_string(match % PLAYERS)) + "," +
                                      quoted("p" + std::to_string((match * 7 + 1) % PLAYERS));
                if (isDouble) {
                    players += "," + quoted("p" + std::to_string((match * 13 + 2) % PLAYERS)) +
                               "," + quoted("p" + std::to_string((match * 17 + 3) % PLAYERS));
                }
                // Start times step by 5400 within a court and 86400 per day. The third set gives
                // its values as numbers where the first two use strings, so a parser has to accept
                // both forms under the same keys.
                reply += std::string(match ? "," : "") + quoted("m" + std::to_string(match)) +
                         ":{\"status\":\"" + std::to_string(match % 3) +
                         "\",\"time\":" + std::to_string(START + d * 86400 + 36000 + m * 5400) +
                         ",\"follows\":\"" + (m % 2 ? "1" : "0") +
                         "\",\"ptA\":\"15\",\"ptB\":\"40\",\"players\":[" + players +
                         "],\"sets\":[{\"a\":\"6\",\"b\":\"4\",\"time\":\"40\"},"
                         "{\"a\":\"3\",\"b\":\"6\",\"time\":\"38\"},{\"a\":2,\"b\":1,\"time\":12}]"
                         ",\"messages\":[\"Regenunterbrechung\"]}";
            }
        }
    }
    reply += "},\"days\":[";
    // Counts again from m0. The loops below must nest in the same order and with the same limits
    // as those that filled match_map, or a court would list matches belonging to another day; day
    // 1 starts at m120 in both.
    match = 0;
    for (int d = 0; d < DAYS; ++d) {
        reply += std::string(d ? "," : "") + "{\"sequence\":" + quoted("day" + std::to_string(d)) +
                 ",\"courts\":[";
        for (int c = 0; c < COURTS; ++c) {
            reply += std::string(c ? "," : "") + "{\"id\":" + quoted("c" + std::to_string(c)) +
                     ",\"time\":" + std::to_string(START + d * 86400) + ",\"matches\":[";
            for (int m = 0; m < MATCHES; ++m, ++match) {
                reply += std::string(m ? "," : "") + quoted("m" + std::to_string(match));
            }
            reply += "]}";
        }
        reply += "]}";
    }
    return reply + "]}";
}

std::string playerDetailsReply() {
    // The json delimiter is needed because the playhand value contains a closing parenthesis
    // followed by a quote, which would end a plain raw string. The line breaks become part of the
    // reply, so they may stand only between members, never inside a value.
    return R"json({"fullnamelf":"Halvorsen, Ingrid",
"personal":{"countrylong":"Germany","countryshort":"GER","birthdate":"04.03.1991",
"birthplace":"Lübeck, Germany","residence":"Flensburg, Germany","height":"173 cm","weight":"68 kg",
"turnedpro":"2003","playhand":"Left-handed (two-handed backhand)",
"privateinsights":"Ingrid began playing tennis at the age of three. She calls her home club's clay courts her second living room and spends her free time sailing.",
"club":"TC Flensburg"},
"image":{"src":"http://img.example.com/players/halvorsen_ingrid_big.jpg"},
"urls":{"homepage":"http://www.ingrid-halvorsen.example","wta":"http://www.wta.example/players/halvorsen",
"facebook":"http://facebook.example/ingrid.halvorsen","twitter":"http://twitter.example/IngridHalvorsen"},
"career":{"presentsinglerank":"6","presentdoublerank":"150","bestsinglerank":"1",
"bestsinglerankdate":"12.09.2016","bestdoublerank":"103","bestdoublerankdate":"14.06.2010",
"wtasingletitles":"12","wtadoubletitles":"0","yearwtasingletitles":"2","yearwtadoubletitles":"0",
"grandslamtitles":"3","singlematcheswon":"583","singlematcheslost":"309","doublematcheswon":"61",
"doublematcheslost":"71","prizemoney":"$ 31,543,098","yearsinglematcheswon":"31",
"yearsinglematcheslost":"14","yeardoublematcheswon":"0","yeardoublematcheslost":"0",
"yearprizemoney":"$ 1,432,006"},
"biggestsuccesses":[{"year":"2016","title":"Australian Open"},{"year":"2016","title":"US Open"},{"year":"2018","title":"Wimbledon"}],
"fedcup":{"years":"2007-2019","record":"20-12"}})json";
}

}  // namespace bench_models
