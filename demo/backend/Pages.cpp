#include "Pages.h"

namespace demo {

namespace {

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
    std::string head =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">";
    if (title) {
        head += "<title>" + *title + "</title>";
    }
    return head +
           "<style>body{margin:0;padding:16px;font-family:sans-serif;color:#222;"
           "line-height:1.5}h1{color:#cc0000;font-size:1.6em}a{color:#cc0000}"
           "li{margin:.4em 0}</style></head><body>" +
           body + "</body></html>\n";
}

std::string link(const std::string& page, const std::string& text) {
    return "<a href=\"/app?page=" + page + "\">" + text + "</a>";
}

}  // namespace

std::optional<std::string> Pages::site(const std::string& name, const std::string& origin) {
    if (name == "directions") {
        return sitePage("Getting to the grounds",
                        "<h1>Getting to the grounds</h1><p>The grounds lie ten minutes from the "
                        "main station.</p><ul><li>" +
                            link("parking", "Parking at the grounds") + "</li><li>" +
                            link("shuttle", "The shuttle bus") + "</li></ul>");
    }
    if (name == "parking") {
        return sitePage("Parking",
                        "<h1>Parking</h1><p>Car parks P1 to P4 open an hour before play. From "
                        "P3 and P4 take " +
                            link("shuttle", "the shuttle bus") + ".</p><p>" +
                            link("directions", "All directions") + "</p>");
    }
    if (name == "shuttle") {
        return sitePage("Shuttle bus",
                        "<h1>Shuttle bus</h1><p>Every ten minutes from P3 and P4 to the main "
                        "gate, free of charge.</p><p>" +
                            link("directions", "All directions") + "</p>");
    }
    if (name == "history") {
        return sitePage("History of the Velantis",
                        "<h1>Since 1978</h1><p>From a club's tournament to a fixture of the "
                        "women's tour. Plan your visit: " +
                            link("directions", "getting here") + ".</p>");
    }
    if (name == "weather") {
        // A page without a title: the app shows the menu item's title instead.
        return sitePage(std::nullopt,
                        "<h1>Weather at the grounds</h1><p>Sunny, 26 &deg;C, light wind from "
                        "the west.</p>");
    }
    if (name == ENDLESS_PAGE) {
        return sitePage("Webcam", "<h1>Webcam</h1><p>Live from Centre Court.</p>");
    }
    if (name == "tour") {
        return sitePage("Virtual tour",
                        "<h1>Virtual tour</h1><p>Walk from the main gate to Centre Court.</p><p>" +
                            link("directions", "How to get here") + "</p>");
    }
    if (name == "social" || name == "partner") {
        return share(origin);
    }
    return std::nullopt;
}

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

std::string Pages::share(const std::string& origin) {
    return page("Velantis app",
                "<h1>Velantis</h1><p>The tournament app: live scores, news, "
                "players, photos and videos.</p><p><a href=\"" +
                    escape(origin) + "/app\">Get the app</a></p>");
}

std::string Pages::index() {
    return page("Velantis demo backend",
                "<h1>Velantis demo backend</h1><p>API below /velantis_app/2013/index.php/api/, "
                "pictures below /velantis_app/2013/uploads/.</p>");
}

}  // namespace demo
