/*
 * Builds complete HTML documents as strings for the demo backend, keeping no state between calls.
 * Two templates frame them: page() gives the dark look used by video(), watch(), share() and
 * index(), and sitePage() the light one used by site(). site() picks a page by name, chooses its
 * English or German texts, and passes two of the names on to share(). Both templates insert title
 * and body exactly as given, so video(), watch() and share() run the values they receive through
 * escape() before building a page.
 */
#include "Pages.h"

namespace demo {

namespace {

// Title and body go in unescaped, because body has to carry markup; a caller must escape foreign
// values first.
std::string page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" +
           title +
           "</title><style>"
           "body{margin:0;font-family:sans-serif;background:#1d1d1f;color:#fff;text-align:center}"
           ".screen{margin:24px auto;max-width:640px;aspect-ratio:16/9;border-radius:8px;"
           "background:linear-gradient(135deg,#cc0000,#5a0000);display:flex;"
           "align-items:center;justify-content:center}"
           ".play{width:0;height:0;border-left:48px solid #fff;border-top:28px solid transparent;"
           "border-bottom:28px solid transparent;animation:pulse 1.6s infinite}"
           "@keyframes pulse{50%{opacity:.4}}"
           "a{color:#ff8a8a}</style></head><body>" +
           body + "</body></html>\n";
}

// A site page: light, readable on a phone, with links between the pages.
std::string sitePage(const std::optional<std::string>& title, const std::string& body) {
    // The German texts contain umlauts as raw characters, so without this charset declaration a
    // browser may show them garbled.
    std::string head =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">";
    // Only nullopt leaves the title element out; an empty string would still write an empty one.
    // Strings and literals convert to a filled optional, so callers can pass either.
    if (title) {
        head += "<title>" + *title + "</title>";
    }
    return head +
           "<style>body{margin:0;padding:16px;font-family:sans-serif;color:#222;"
           "line-height:1.5}h1{color:#cc0000;font-size:1.6em}a{color:#cc0000}"
           "li{margin:.4em 0}</style></head><body>" +
           body + "</body></html>\n";
}

// A link to another site page in the same language.
std::string link(const std::string& page, const std::string& text, bool german) {
    // The page name comes first, so the language can follow with an ampersand: parking in German
    // ends in page=parking&lang=de. English adds nothing, since an empty language already counts
    // as English. Both strings go in unescaped; site() passes fixed names and texts.
    return "<a href=\"/app?page=" + page + (german ? "&lang=de" : "") + "\">" + text + "</a>";
}

}  // namespace

// An exact, case-sensitive match: "de" is German, while "DE", "de-DE" and an empty string give
// English. tr() in Roster.h makes the same test, and the two have to agree if pages and player
// data are to switch language together.
bool Pages::isGerman(const std::string& lang) {
    return lang == GERMAN;
}

// Compares name with one fixed word after another and returns at the match, so the order of the
// branches does not matter. A new page needs a branch here under the same word that link() is
// given, or the link leads to nullopt.
std::optional<std::string> Pages::site(const std::string& name, const std::string& origin,
                                       const std::string& lang) {
    const bool de = isGerman(lang);
    // Returns std::string rather than a pointer so that the result can be joined to literals with
    // +. English comes first here, the opposite order to tr().
    auto text = [de](const char* english, const char* german) {
        return std::string(de ? german : english);
    };
    if (name == "directions") {
        const std::string title = text("Getting to the grounds", "Anfahrt zur Anlage");
        return sitePage(title, "<h1>" + title + "</h1><p>" +
                                   text("The grounds lie ten minutes from the main station.",
                                        "Die Anlage liegt zehn Minuten vom Hauptbahnhof "
                                        "entfernt.") +
                                   "</p><ul><li>" +
                                   link("parking",
                                        text("Parking at the grounds",
                                             "Parken an der "
                                             "Anlage"),
                                        de) +
                                   "</li><li>" +
                                   link("shuttle", text("The shuttle bus", "Der Shuttlebus"), de) +
                                   "</li></ul>");
    }
    if (name == "parking") {
        const std::string title = text("Parking", "Parken");
        return sitePage(
            title, "<h1>" + title + "</h1><p>" +
                       text("Car parks P1 to P4 open an hour before play. From P3 and P4 take ",
                            "Die Parkplätze P1 bis P4 öffnen eine Stunde vor Spielbeginn. Von P3 "
                            "und P4 nehmen Sie ") +
                       link("shuttle", text("the shuttle bus", "den Shuttlebus"), de) + ".</p><p>" +
                       link("directions", text("All directions", "Alle Wege zur Anlage"), de) +
                       "</p>");
    }
    if (name == "shuttle") {
        const std::string title = text("Shuttle bus", "Shuttlebus");
        return sitePage(title,
                        "<h1>" + title + "</h1><p>" +
                            text("Every ten minutes from P3 and P4 to the main gate, free "
                                 "of charge.",
                                 "Alle zehn Minuten von P3 und P4 zum Haupteingang, "
                                 "kostenlos.") +
                            "</p><p>" +
                            link("directions", text("All directions", "Alle Wege zur Anlage"), de) +
                            "</p>");
    }
    if (name == "history") {
        // Title and heading differ on this page, so there is no shared title variable.
        return sitePage(text("History of the Velantis", "Geschichte des Velantis"),
                        "<h1>" + text("Since 1978", "Seit 1978") + "</h1><p>" +
                            text("From a club's tournament to a fixture of the women's tour. "
                                 "Plan your visit: ",
                                 "Vom Vereinsturnier zum festen Termin der Damentour. Planen "
                                 "Sie Ihren Besuch: ") +
                            link("directions", text("getting here", "die Anfahrt"), de) + ".</p>");
    }
    if (name == "lindqvist") {
        const std::string title = "Anna Lindqvist";
        return sitePage(title, "<h1>" + title + "</h1><p>" +
                                   text("Into the quarter-finals for the first time: the Swede "
                                        "from Uppsala has not dropped a set this week.",
                                        "Zum ersten Mal im Viertelfinale: Die Schwedin aus "
                                        "Uppsala hat in dieser Woche noch keinen Satz "
                                        "abgegeben.") +
                                   "</p><p>" +
                                   link("history", text("The tournament", "Das Turnier"), de) +
                                   "</p>");
    }
    if (name == "weather") {
        // A page without a title: the app shows the menu item's title instead.
        return sitePage(std::nullopt, "<h1>" +
                                          text("Weather at the grounds", "Wetter an der Anlage") +
                                          "</h1><p>" +
                                          text("Sunny, 26 &deg;C, light wind from the west.",
                                               "Sonnig, 26 &deg;C, leichter Wind aus West.") +
                                          "</p>");
    }
    // The document returned is complete, closing tags included; nothing in this method keeps the
    // loading going.
    if (name == ENDLESS_PAGE) {
        return sitePage("Webcam", "<h1>Webcam</h1><p>" +
                                      text("Live from Centre Court.", "Live vom Centre Court.") +
                                      "</p>");
    }
    if (name == "tour") {
        const std::string title = text("Virtual tour", "Virtueller Rundgang");
        return sitePage(
            title, "<h1>" + title + "</h1><p>" +
                       text("Walk from the main gate to Centre Court.",
                            "Vom Haupteingang bis zum Centre Court.") +
                       "</p><p>" +
                       link("directions", text("How to get here", "So kommen Sie hierher"), de) +
                       "</p>");
    }
    // The only branch that needs origin. The result has the dark look of page(), not that of the
    // site pages.
    if (name == "social" || name == "partner") {
        return share(origin, lang);
    }
    // Reached for any other name, including an empty one or one in different case, such as
    // "Parking".
    return std::nullopt;
}

// Works in a single pass over the input, so the ampersands it writes are not escaped again. A
// second call on the result would escape them, so each value must pass through exactly once. Other
// bytes, including those of multi-byte UTF-8 characters, are copied unchanged.
std::string Pages::escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Pages::video(const std::string& videoId) {
    // Escaped once up front, because the id appears in both the title and the body.
    const std::string id = escape(videoId);
    return page("Video " + id,
                "<div class=\"screen\"><div class=\"play\"></div></div>"
                "<p>Velantis video <b>" +
                    id + "</b></p>");
}

std::string Pages::watch(const std::string& videoId) {
    const std::string id = escape(videoId);
    return page("Watch " + id,
                "<h2>Velantis TV</h2><div class=\"screen\"><div class=\"play\">"
                "</div></div><p>Now playing: <b>" +
                    id + "</b></p>");
}

std::string Pages::share(const std::string& origin, const std::string& lang) {
    const bool de = isGerman(lang);
    // The explicit std::string starts the chain because the operand after it is a char pointer
    // chosen by ?:, which cannot be added to a literal. lang is the only variable in this link,
    // hence the question mark where link() uses an ampersand.
    return page(de ? "Velantis-App" : "Velantis app",
                std::string("<h1>Velantis</h1><p>") +
                    (de ? "Die Turnier-App: Live-Ergebnisse, News, Spielerinnen, Fotos und "
                          "Videos."
                        : "The tournament app: live scores, news, players, photos and videos.") +
                    "</p><p><a href=\"" + escape(origin) + "/app" + (de ? "?lang=de" : "") + "\">" +
                    (de ? "Zur App" : "Get the app") + "</a></p>");
}

// The two paths are fixed text, not links, so a change of route has to be repeated here by hand.
std::string Pages::index() {
    return page("Velantis demo backend",
                "<h1>Velantis demo backend</h1><p>API below /velantis_app/2013/index.php/api/, "
                "pictures below /velantis_app/2013/uploads/.</p>");
}

}  // namespace demo
