#pragma once

#include <string>

namespace demo {

// The few web pages of the demo: the video page the app embeds, the watch page handed to the
// system, the share page and a start page.
class Pages {
public:
    static std::string escape(const std::string& text);
    static std::string video(const std::string& videoId);
    static std::string watch(const std::string& videoId);
    static std::string share(const std::string& origin);
    static std::string index();
};

}  // namespace demo
