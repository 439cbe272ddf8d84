#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "SingleInstance.h"
#include "platform/HttpClient.h"

namespace app {

// Builds every request the music library sends to the stream server. The server bases and
// the access values are settings of the class as a whole; they live in one single instance so
// that a test world starts from the defaults again.
class URLCreator {
public:
    static constexpr const char* STREAM_PATH = "start.php";
    static constexpr const char* INFO_PATH = "info.php";

    URLCreator() = delete;

    static const std::string& baseUrl();
    static void setBaseUrl(std::string url);
    static const std::string& fallbackBaseUrl();
    static void setFallbackBaseUrl(std::string url);
    static void setCode(std::string value);
    static void setUser(std::string value);
    static void setPw(std::string value);
    static const std::optional<std::string>& code();
    static const std::optional<std::string>& user();
    static const std::optional<std::string>& pw();

    // The next audio file of the channel.
    static platform::HttpRequest getStreamUrl(int channel, bool fallback = false);
    // The title of the song the channel plays now.
    static platform::HttpRequest getStreamInfoUrl(int channel, bool fallback = false);
    // The channel list; the app never asks for it.
    static platform::HttpRequest getChannelsInfoUrl(bool fallback = false);

    // The channel as the server spells it: at least three digits, zero-padded.
    static std::string encodeChannel(int channel);
    // The request as one address: the variables in the query string.
    static std::string address(const platform::HttpRequest& request);
    // An address with the values of code, user and pw masked, for the log.
    static std::string withoutAccessValues(std::string_view address);

private:
    struct Settings : SingleInstance<Settings> {
        explicit Settings(Token);
        std::string base;
        std::string fallback;
        std::optional<std::string> code;
        std::optional<std::string> user;
        std::optional<std::string> pw;
    };

    static platform::HttpRequest request(const char* path, bool fallback,
                                         platform::FormVariables extra);
};

}  // namespace app
