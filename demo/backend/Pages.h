#pragma once

#include <optional>
#include <string>

namespace demo {

// The few web pages of the demo: the video page the app embeds, the watch page handed to the
// system, the share page, the tournament's site pages and a start page.
//
// The share and site pages come in English and German. Their addresses carry the language as
// the variable "lang" (the German content's links say "lang=de"), just as the app's API
// requests carry theirs; anything but "de" is English.
class Pages {
public:
    static constexpr const char* GERMAN = "de";
    static bool isGerman(const std::string& lang);

    static std::string escape(const std::string& text);
    static std::string video(const std::string& videoId);
    static std::string watch(const std::string& videoId);
    static std::string share(const std::string& origin, const std::string& lang = {});
    static std::string index();
    // The tournament's own web pages below the share address ("?page=NAME" and the tour,
    // social and partner pages the app structure links to); none for an unknown name.
    static std::optional<std::string> site(const std::string& name, const std::string& origin,
                                           const std::string& lang = {});
    // A page whose loading never ends (a live webcam): the server sends it and keeps going.
    static constexpr const char* ENDLESS_PAGE = "webcam";
};

}  // namespace demo
