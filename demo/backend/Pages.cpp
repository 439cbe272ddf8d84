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

}  // namespace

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
