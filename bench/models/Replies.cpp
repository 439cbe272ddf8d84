/*
 * Builds the JSON replies that the benchmarks parse, by plain string concatenation except for the
 * player profile, which is one fixed literal. Nothing here is random or kept between calls, so a
 * function returns the same bytes on each call and timings stay comparable. Lists come from
 * counting loops: the loop index makes ids and texts unique, and remainders of it vary types,
 * dates and wording. The keys, their order and the value types are a contract with the models and
 * with the floor benchmarks that read these texts.
 */
#include "Replies.h"

#include <cstdio>

namespace bench_models {

namespace {

// Wraps the text in quotes and escapes nothing, so a double quote, backslash or control character
// in it would break the whole reply. That is why the markup passed in puts its attributes in
// single quotes.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Writes one item and, by recursion, everything below it. The counter is shared by reference
// through the whole tree, so an id is never given twice.
std::string menuItem(int& nextId, int parentId, int depth) {
    // The id is taken before any child is written, so numbering runs parent first: root 1000, its
    // child 1001, grandchild 1002, that one's leaves 1003 to 1013, then the next grandchild 1014.
    const int id = nextId++;
    const auto n = std::to_string(id);
    // Ids, types and positions are written as strings, not numbers. For id 1000 display_type is
    // "6" (1000 % 7) and content_type is "0" (1000 % 20).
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
    // items, and ten roots 1,970.
    static const int FAN_OUT[] = {4, 4, 11};
    // This test ends the recursion and also keeps the index inside the three entries of FAN_OUT.
    // Items at depth 3 get no "elements" key at all, rather than an empty array.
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
    int nextId = 1000;
    // Top-level items carry parent_id "0", which no item uses as its id because the counter starts
    // at 1000. The second root gets id 1197.
    for (int i = 0; i < 10; ++i) {
        if (i > 0) {
            reply += ',';
        }
        reply += menuItem(nextId, 0, 0);
    }
    return reply + "]";
}

// Writes lookup maps first and then the days, which refer to sequences, courts and matches by key
// only. A key used in "days" or in a match's players must exist in its map, so the loops on both
// sides have to share the same limits.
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
    // Runs on across days and courts, giving the 840 keys m0 to m839. Day 1, court 2, match 3 is
    // m143: 120 + 20 + 3.
    int match = 0;
    for (int d = 0; d < DAYS; ++d) {
        for (int c = 0; c < COURTS; ++c) {
            for (int m = 0; m < MATCHES; ++m, ++match) {
                const bool isDouble = match % 4 == 0;
                // The remainder keeps each key within player_map. The multipliers and offsets also
                // keep the players of one match distinct: match 100, a double, gets p100, p301,
                // p102 and p103.
                std::string players = quoted("p" + std::to_string(match % PLAYERS)) + "," +
                                      quoted("p" + std::to_string((match * 7 + 1) % PLAYERS));
                if (isDouble) {
                    players += "," + quoted("p" + std::to_string((match * 13 + 2) % PLAYERS)) +
                               "," + quoted("p" + std::to_string((match * 17 + 3) % PLAYERS));
                }
                // The comma depends on match, not m, because match_map is one flat object over all
                // days. Start offsets within a day run from 36000 to 84600, below the 86400 step,
                // so days do not overlap. The first two sets hold strings and the third holds
                // numbers, so a reader meets both forms.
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
    // Counting restarts so that this second pass, nested in the same order as the first, lists
    // under each court the matches whose times were computed for that day.
    match = 0;
    for (int d = 0; d < DAYS; ++d) {
        reply += std::string(d ? "," : "") + "{\"sequence\":" + quoted("day" + std::to_string(d)) +
                 ",\"courts\":[";
        for (int c = 0; c < COURTS; ++c) {
            reply += std::string(c ? "," : "") + "{\"id\":" + quoted("c" + std::to_string(c)) +
                     ",\"time\":" + std::to_string(START + d * 86400) + ",\"matches\":[";
            for (int m = 0; m < MATCHES; ++m, ++match) {
                // Here the comma depends on m, since each court opens its own array.
                reply += std::string(m ? "," : "") + quoted("m" + std::to_string(match));
            }
            reply += "]}";
        }
        reply += "]}";
    }
    return reply + "]}";
}

std::string playerDetailsReply() {
    // The named delimiter is needed: the playhand value contains a closing bracket followed by a
    // quote, which would end a plain raw literal early. The line breaks stand between JSON tokens,
    // so they are mere whitespace, but they count in the reply's size.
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

// The floor benchmark looks up "player" and copies an entry's strings by position into six fields,
// so a seventh string member would be left out of its cost.
std::string playerListReply() {
    static const char* const COUNTRIES[] = {"GER", "USA", "FRA", "CZE", "ESP", "RUS", "ITA"};
    std::string reply = "{\"player\":[";
    for (int p = 0; p < 400; ++p) {
        const auto n = std::to_string(p);
        // Every fifth name has a two-word forename, so the first space does not always mark where
        // the surname starts; the capitals do. Player 15 has both the two-word forename and the
        // non-ASCII surname.
        reply += std::string(p ? "," : "") + "{\"api_name\":" + quoted("spielerin_" + n) +
                 ",\"api_url\":" + quoted("http://api.example.com/players/spielerin_" + n) +
                 ",\"country\":" + quoted(COUNTRIES[p % 7]) + ",\"image_url\":" +
                 quoted("http://img.example.com/players/spielerin_" + n + ".jpg") +
                 ",\"url\":" + quoted("http://www.example.com/players/" + n) + ",\"name\":" +
                 quoted((p % 5 == 0 ? "Anna Lena " : "Ingrid ") + std::string("HALVORSEN-") +
                        (p % 3 == 0 ? "SØRENSEN" : "BRANDHOLM") + n) +
                 "}";
    }
    return reply + "]}";
}

// One page of a longer playlist: totalResults says 240 while 50 items follow, with a token for the
// next page.
std::string videoFeedReply() {
    std::string reply =
        "{\"kind\":\"youtube#playlistItemListResponse\",\"etag\":\"etag-0123456789\","
        "\"nextPageToken\":\"CDIQAA\",\"pageInfo\":{\"totalResults\":240,\"resultsPerPage\":50},"
        "\"items\":[";
    for (int v = 0; v < 50; ++v) {
        const auto n = std::to_string(v);
        const std::string id = "vid" + n + "Abc_xyZ";
        std::string thumbs;
        const char* const SIZES[] = {"default", "medium", "high", "standard", "maxres"};
        const int WIDTHS[] = {120, 320, 480, 640, 1280};
        const int HEIGHTS[] = {90, 180, 360, 480, 720};
        // SIZES, WIDTHS and HEIGHTS are read in parallel, so a new size needs an entry in all
        // three and a higher limit here.
        for (int t = 0; t < 5; ++t) {
            thumbs += std::string(t ? "," : "") + quoted(SIZES[t]) + ":{\"url\":" +
                      quoted("https://i.ytimg.example/vi/" + id + "/" + SIZES[t] + ".jpg") +
                      ",\"width\":" + std::to_string(WIDTHS[t]) +
                      ",\"height\":" + std::to_string(HEIGHTS[t]) + "}";
        }
        // Stays within 1 to 28, valid in any month: video 27 gets day 28 and video 28 starts again
        // at day 1.
        const int day = 1 + v % 28;
        // The day is padded to two digits and the last minute digit is v % 10, so video 12 is
        // published on day 13 at 18:32. The position is a bare number, and videoId repeats the id
        // used in the thumbnail addresses.
        reply +=
            std::string(v ? "," : "") +
            "{\"kind\":\"youtube#playlistItem\",\"etag\":" + quoted("etag-item-" + n) +
            ",\"id\":" + quoted("UExpdGVtLTAxMjM0NTY3ODk" + n) + ",\"snippet\":{\"publishedAt\":" +
            quoted(std::string("2013-07-") + (day < 10 ? "0" : "") + std::to_string(day) + "T18:3" +
                   std::to_string(v % 10) + ":00.000Z") +
            ",\"channelId\":\"UCchannel0123456789\",\"title\":" +
            quoted("Höhepunkte vom Turniertag " + n + ": das Finale") + ",\"description\":" +
            quoted(
                "Die schönsten Ballwechsel des Tages, mit Interviews und Stimmen "
                "aus dem Stadion. Folge " +
                n) +
            ",\"thumbnails\":{" + thumbs +
            "},\"channelTitle\":\"Velantis TV\",\"playlistId\":\"PLplaylist0123\","
            "\"position\":" +
            n + ",\"resourceId\":{\"kind\":\"youtube#video\",\"videoId\":" + quoted(id) + "}}}";
    }
    return reply + "]}";
}

// The articles sit two levels down, under "channel" and then "item", the two keys the floor
// benchmark follows. Each has eight string members, in the order of the fields that benchmark
// fills.
std::string newsReply() {
    std::string reply = "{\"channel\":{\"title\":\"Velantis News\",\"item\":[";
    for (int a = 0; a < 100; ++a) {
        const auto n = std::to_string(a);
        const int day = 1 + a % 28;
        // The hour is a 1 followed by a % 10, so it stays between 10 and 19: article 28 gets day
        // 01 and 18:30.
        reply += std::string(a ? "," : "") + "{\"pubDate\":" +
                 quoted(std::string(day < 10 ? "0" : "") + std::to_string(day) + ".07.2013 1" +
                        std::to_string(a % 10) + ":30") +
                 ",\"title\":" + quoted("Halvorsen stürmt ins Viertelfinale, Teil " + n) +
                 ",\"description\":" +
                 quoted("Die Norwegerin ließ auf dem Centre Court nichts anbrennen.") +
                 ",\"fulltext\":" +
                 quoted(
                     "<p>Ingrid Halvorsen erreichte heute Abend das Viertelfinale. Folgen "
                     "Sie den <a href='app://3'>Live-Ergebnissen</a> oder sehen Sie den "
                     "<a href='app://4'>Spielplan von morgen</a>.</p><p>Mehr auf der "
                     "<a href='http://www.example.com/news/" +
                     n +
                     "'>Turnierseite</a>. Ein längerer Absatz über das Spiel, die "
                     "Stimmung im Stadion und die nächste Gegnerin.</p>") +
                 ",\"link\":" + quoted("http://www.example.com/news/" + n) +
                 ",\"smallImage\":" + quoted("http://img.example.com/news_" + n + "_small.jpg") +
                 ",\"mediumImage\":" + quoted("http://img.example.com/news_" + n + "_medium.jpg") +
                 ",\"largeImage\":" + quoted("http://img.example.com/news_" + n + "_large.jpg") +
                 "}";
    }
    return reply + "]}}";
}

// The entries are bare strings, not objects; the floor benchmark reads each as a string without
// checking its type.
std::string newstickerReply() {
    std::string reply = "{\"live_messages\":[";
    for (int m = 0; m < 200; ++m) {
        const auto n = std::to_string(m);
        std::string text;
        // Four shapes in turn, 50 messages each: plain text, bold markup, an in-app link, and a
        // web address with no markup around it.
        switch (m % 4) {
            case 0:
                text = "Halvorsen gewinnt in drei Sätzen gegen Vidal-Soler, Spiel " + n;
                break;
            case 1:
                text = "<b>Regen</b> auf Court " + n + ": Unterbrechung bis auf Weiteres";
                break;
            case 2:
                text = "Zum Spielplan: <a href='app://4'>morgen</a> ab 11 Uhr, Meldung " + n;
                break;
            default:
                text = "Mehr unter http://www.example.com/live/" + n + " und im Stadion";
        }
        reply += std::string(m ? "," : "") + quoted(text);
    }
    return reply + "]}";
}

std::string galleryReply() {
    std::string reply = "{\"tab\":[";
    // Not reset per tab, so captions and file names stay unique over all 480 pictures: picture 5
    // of tab 2 is number 165.
    int picture = 0;
    for (int t = 0; t < 6; ++t) {
        reply += std::string(t ? "," : "") + "{\"title\":" + quoted("Tag " + std::to_string(t)) +
                 ",\"nr\":" + quoted(std::to_string(t)) + ",\"image\":[";
        for (int i = 0; i < 80; ++i, ++picture) {
            const auto n = std::to_string(picture);
            // Sizes mix both forms on purpose of coverage: the thumb has a string width and a
            // numeric height, the big picture the reverse, so a reader must accept either for
            // both.
            reply +=
                std::string(i ? "," : "") +
                "{\"caption\":" + quoted("Aufschlag auf dem Centre Court, Bild " + n) +
                ",\"thumb\":{\"src\":" + quoted("http://img.example.com/gallery/t" + n + ".jpg") +
                ",\"width\":\"200\",\"height\":150},\"big\":{\"src\":" +
                quoted("http://img.example.com/gallery/b" + n + ".jpg") +
                ",\"width\":1024,\"height\":\"768\"}}";
        }
        reply += "]}";
    }
    return reply + "]}";
}

}  // namespace bench_models
