/*
 * Turns one request into one reply. The path picks a handler, which names the call it served; a
 * 200 reply of a named call then passes through the configured delays, failures, fixed bodies and
 * truncation. API and playlist handlers look for a content file first and fall back to a generated
 * body, if there is one. Requests share the request counter, the song positions of each channel,
 * the registrations and the kept schedules, and nothing here locks them, so calls must not
 * overlap. Starting a stream decides which song a later info request for that channel reports.
 */
#include "DemoBackend.h"

#include <nlohmann/json.hpp>

#include "AudioSynth.h"
#include "Hash.h"
#include "MediaFeeds.h"
#include "Pages.h"
#include "PlayerFeeds.h"

namespace demo {

namespace {

using Json = nlohmann::ordered_json;

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Segments after the API base, by call: call, key, "1", then the placeholders.
std::size_t expectedSegments(const std::string& call) {
    // The counts include the call and the key, so "getnews" with 6 is call, key, "1" and three
    // placeholders, while "updatedevice" is call and key alone.
    static const std::map<std::string, std::size_t> COUNTS = {
        {"getappstructure", 8},  {"getnews", 6},    {"getschedule", 7},     {"getplayerlist", 7},
        {"getplayerdetails", 8}, {"getgallery", 7}, {"getlivemessages", 6}, {"updatedevice", 2}};
    // 0 marks an unknown call; it cannot clash with a real count, since a path always splits into
    // at least one segment.
    auto it = COUNTS.find(call);
    return it == COUNTS.end() ? 0 : it->second;
}

std::string contentTypeOf(const std::string& name) {
    const auto dot = name.rfind('.');
    // The comparison is case-sensitive and takes the text after the last dot: "a.b.png" is a PNG,
    // while "a.PNG" or a name without a dot falls through to the generic type.
    const std::string ext = dot == name.npos ? "" : name.substr(dot + 1);
    if (ext == "png") {
        return Reply::PNG;
    }
    if (ext == "jpg" || ext == "jpeg") {
        return "image/jpeg";
    }
    if (ext == "gif") {
        return "image/gif";
    }
    if (ext == "json") {
        return Reply::JSON;
    }
    return "application/octet-stream";
}

Reply youtubeError(int code, const std::string& message, const std::string& reason,
                   const std::string& status) {
    Json error = {
        {"error",
         {{"code", code},
          {"message", message},
          {"errors",
           Json::array({{{"message", message}, {"domain", "global"}, {"reason", reason}}})},
          {"status", status}}}};
    // The HTTP status repeats the code in the body. As it is not 200, the switches leave this
    // reply as it is.
    return {code, Reply::JSON, error.dump(), 0, false};
}

// Starting a stream and asking for its info both take their map key from here, so a request
// without a channel means "001" in both.
std::string channelOf(const Request& request) {
    std::string channel = variable(request.variables, "kanal");
    return channel.empty() ? "001" : channel;
}

}  // namespace

// Members are initialized in the order the header declares them: mOptions has to come before
// mContent, which reads the moved-in options, and mSchedule before mLiveMessages, which is built
// from it.
DemoBackend::DemoBackend(BackendOptions options, std::int64_t startMs)
    : mOptions(std::move(options)),
      mStartMs(startMs),
      mContent(mOptions.contentDirs),
      mSchedule(startMs),
      mLiveMessages(mSchedule) {}

std::string DemoBackend::percentDecode(const std::string& text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "%" without two hex digits after it is kept as plain text, so "100%" and "%4" pass
        // unchanged. "%2F" gives 2 * 16 + 15 = 47, which is "/".
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 &&
            hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            // Skipping both digits means the output is never decoded again: "%2541" becomes "%41",
            // not "A".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string> DemoBackend::splitPath(const std::string& path) {
    std::vector<std::string> segments;
    std::size_t from = 0;
    // The "<=" lets an empty path or a trailing slash give an empty last segment: "" yields one
    // segment and "a/" yields two. Callers rely on there being at least one.
    while (from <= path.size()) {
        const auto slash = path.find('/', from);
        const auto end = slash == path.npos ? path.size() : slash;
        segments.push_back(percentDecode(path.substr(from, end - from)));
        if (slash == path.npos) {
            break;
        }
        from = slash + 1;
    }
    return segments;
}

Variables DemoBackend::parseForm(std::string_view text) {
    Variables variables;
    std::size_t from = 0;
    while (from < text.size()) {
        auto end = text.find('&', from);
        if (end == text.npos) {
            end = text.size();
        }
        std::string pair(text.substr(from, end - from));
        // For the last pair this moves past the end of the text, which ends the loop.
        from = end + 1;
        if (pair.empty()) {
            continue;
        }
        // Plus signs turn into spaces before percent-decoding, so that an encoded "%2B" still
        // comes out as a real plus.
        for (auto& c : pair) {
            if (c == '+') {
                c = ' ';
            }
        }
        // Only the first "=" separates, and it is looked for before decoding: "a=b=c" gives the
        // value "b=c", and a "%3D" in a name stays part of the name. Repeated names are all kept,
        // in order.
        const auto equals = pair.find('=');
        if (equals == pair.npos) {
            variables.emplace_back(percentDecode(pair), "");
        } else {
            variables.emplace_back(percentDecode(pair.substr(0, equals)),
                                   percentDecode(pair.substr(equals + 1)));
        }
    }
    return variables;
}

Reply DemoBackend::handle(const Request& request, std::int64_t nowMs) {
    // Counted before anything else because the failure draw uses this number, which gives each
    // request a draw of its own. Refused requests count too.
    ++mRequests;
    std::string call;
    Reply reply = dispatch(request, nowMs, call);
    mLastCall = call;
    // Errors bypass the switches: a 404 or a wrong key is neither delayed nor replaced, so a fixed
    // reply cannot hide it.
    if (call.empty() || reply.status != 200) {
        return reply;
    }
    return applySwitches(call, std::move(reply));
}

// Each branch sets the call name before it knows the outcome, so a missing upload is still
// reported as "uploads". The API sets it only after its checks, and the device list and index page
// leave it empty, which also keeps them out of the switches.
Reply DemoBackend::dispatch(const Request& request, std::int64_t nowMs, std::string& call) {
    const std::string& path = request.path;
    if (startsWith(path, API_PREFIX)) {
        return api(splitPath(path.substr(std::string_view(API_PREFIX).size())), request, nowMs,
                   call);
    }
    if (startsWith(path, UPLOADS_PREFIX)) {
        call = "uploads";
        const auto segments = splitPath(path.substr(std::string_view(UPLOADS_PREFIX).size()));
        // An encoded slash does not add a segment, so "a%2Fb" arrives as the one name "a/b" and is
        // left to the name check in upload().
        return segments.size() == 1 ? upload(segments[0]) : Reply::notFound();
    }
    if (startsWith(path, VIDEO_PREFIX)) {
        call = "video";
        const auto segments = splitPath(path.substr(std::string_view(VIDEO_PREFIX).size()));
        if (segments.size() != 1 || segments[0].empty()) {
            return Reply::notFound();
        }
        return Reply::html(Pages::video(segments[0]));
    }
    if (path == PLAYLIST_ITEMS) {
        call = "playlistItems";
        return playlistItems(request);
    }
    if (path == WATCH) {
        call = "watch";
        return Reply::html(Pages::watch(variable(request.variables, "v")));
    }
    // Both bases share the handlers and the song positions; only the radio one can be switched
    // off, so the fallback keeps answering while the primary gives 503.
    const bool radio = path == RADIO_START || path == RADIO_INFO;
    if (path == STREAM_START || path == RADIO_START) {
        call = "start.php";
        return radio && mOptions.streamPrimaryDown ? Reply{503, Reply::TEXT, "", 0, false}
                                                   : streamFile(request);
    }
    if (path == STREAM_INFO || path == RADIO_INFO) {
        call = "info.php";
        return radio && mOptions.streamPrimaryDown ? Reply{503, Reply::TEXT, "", 0, false}
                                                   : streamInfo(request);
    }
    if (path == SHARE) {
        call = "share";
        return sitePage(request);
    }
    if (path == DEVICES && request.method == "GET") {
        return devices();
    }
    if (path == "/" || path.empty()) {
        return Reply::html(Pages::index());
    }
    return Reply::notFound();
}

Reply DemoBackend::sitePage(const Request& request) {
    std::string name = variable(request.variables, "page");
    // An explicit "page" wins; otherwise the first non-empty variable in this order names the
    // page. Its value does not matter, only that it has one.
    for (const char* kind : {"tour", "social", "partner"}) {
        if (name.empty() && !variable(request.variables, kind).empty()) {
            name = kind;
        }
    }
    const std::string lang = variable(request.variables, "lang");
    if (name.empty()) {
        return Reply::html(Pages::share(request.origin, lang));
    }
    auto page = Pages::site(name, request.origin, lang);
    if (!page) {
        return Reply::notFound();
    }
    Reply reply = Reply::html(std::move(*page));
    reply.neverEnds = name == Pages::ENDLESS_PAGE;
    return reply;
}

Reply DemoBackend::api(const std::vector<std::string>& segments, const Request& request,
                       std::int64_t nowMs, std::string& call) {
    // An unknown call is refused before the key is looked at, so it gives 404 even with a wrong
    // key.
    const std::size_t expected = expectedSegments(segments.at(0));
    if (expected == 0) {
        return Reply::notFound();
    }
    // The app can do nothing with this body: it is neither a reply nor a cache code.
    if (segments.size() < 2 || segments[1] != mOptions.apiKey) {
        return Reply::text("Forbidden: wrong API key", 403);
    }
    // The exact count is what makes the fixed indexes in apiContent() valid. A trailing slash adds
    // an empty segment and so gives 404.
    if (segments.size() != expected || (expected > 2 && segments[2] != "1")) {
        return Reply::notFound();
    }
    call = segments[0];
    if (call == "updatedevice") {
        return registerDevice(request);
    }
    return apiContent(call, segments, request, nowMs);
}

Reply DemoBackend::apiContent(const std::string& call, const std::vector<std::string>& segments,
                              const Request& request, std::int64_t nowMs) {
    // Any language but "de" is served as "en", which also limits the kept schedules to two
    // entries.
    const std::string lang = segments[4] == "de" ? "de" : "en";
    const std::string uploadsUrl = request.origin + UPLOADS_PREFIX;
    auto fromFile = [&](const std::string& folder, const std::string& name) {
        return mContent.localized(lang, folder, name + ".json");
    };
    // The generator is passed as a callable so that it runs only when no file was found.
    auto served = [&](const std::optional<std::string>& file, auto generate) -> Reply {
        if (file) {
            return contentFile(*file, request);
        }
        return generate();
    };

    if (call == "getappstructure" || call == "getnews") {
        const auto file = fromFile("", call == "getnews" ? "news" : "appstructure");
        // These two calls have no generated form: without a content file they are not found.
        return file ? contentFile(*file, request) : Reply::notFound();
    }
    if (call == "getschedule") {
        const std::string& mode = segments[6];
        if (mode != "schedule" && mode != "scores") {
            return Reply::notFound();
        }
        // Scripted files come first, then the plain mode file, then the generated schedule. At
        // 90.5 seconds after the start the elapsed time is 90, so "60.json" is chosen over
        // "120.json".
        if (auto scripted = mContent.timeline(lang, mode, (nowMs - mStartMs) / 1000)) {
            return contentFile(*scripted, request);
        }
        return served(fromFile("", mode),
                      [&] { return Reply::json(scheduleOfTheMinute(lang, nowMs)); });
    }
    if (call == "getlivemessages") {
        return served(fromFile("", "livemessages"),
                      [&] { return Reply::json(mLiveMessages.reply(lang, nowMs)); });
    }

    // The calls whose last word names a file: it must be one plain name.
    const std::string& name = call == "getplayerdetails" ? segments[5] : segments[6];
    if (!ContentStore::isSafeName(name)) {
        return Reply::notFound();
    }
    if (call == "getplayerlist") {
        return served(fromFile("players", name), [&] {
            return Reply::json(
                PlayerFeeds::list(name, lang, uploadsUrl, request.origin + "/players/api/"));
        });
    }
    if (call == "getplayerdetails") {
        return served(fromFile("player", name),
                      [&] { return PlayerFeeds::details(name, lang, uploadsUrl, request.origin); });
    }
    // Only "getgallery" is left here. A call added to the segment table needs its own branch
    // above, or it would be answered as a gallery.
    return served(fromFile("gallery", name),
                  [&] { return Reply::json(MediaFeeds::gallery(name, lang, uploadsUrl)); });
}

const std::string& DemoBackend::scheduleOfTheMinute(const std::string& lang, std::int64_t nowMs) {
    constexpr std::int64_t MINUTE_MS = 60 * 1000;
    // Rounds down for negative times too, where plain division would round towards zero: -60001
    // gives -120000 / 60000 = -2 instead of -1.
    const std::int64_t minute =
        nowMs >= 0 ? nowMs / MINUTE_MS : (nowMs - MINUTE_MS + 1) / MINUTE_MS;
    auto& kept = mKeptSchedules[lang];
    if (kept.minute != minute) {
        // The schedule is made for the start of the minute, not for the request's time, so the
        // body does not depend on which request came first: 125000 ms is minute 2 and uses 120000.
        kept.body = mSchedule.reply(lang, minute * MINUTE_MS);
        kept.minute = minute;
    }
    return kept.body;
}

// Every request is kept, also a refused one, so that a tester sees what the app sent.
Reply DemoBackend::registerDevice(const Request& request) {
    mRegistrations.push_back(request.variables);
    // An empty field counts as missing, and only the first one in this order is named in the
    // reply.
    for (const char* field : {"device_id", "os", "lang", "push_token"}) {
        if (variable(request.variables, field).empty()) {
            return Reply::text(std::string("Missing ") + field, 400);
        }
    }
    return Reply::json(R"({"success":1})");
}

Reply DemoBackend::devices() const {
    Json list = Json::array();
    for (const auto& variables : mRegistrations) {
        Json fields = Json::object();
        for (const auto& [name, value] : variables) {
            // A name sent twice shows its last value here, whereas registrations() keeps both.
            fields[name] = value;
        }
        list.push_back(std::move(fields));
    }
    return Reply::json(list.dump(1));
}

Reply DemoBackend::playlistItems(const Request& request) {
    const std::string key = variable(request.variables, "key");
    if (key.empty()) {
        return youtubeError(403, "The request is missing a valid API key.", "forbidden",
                            "PERMISSION_DENIED");
    }
    if (key != mOptions.googleApiKey) {
        return youtubeError(400, "API key not valid. Please pass a valid API key.", "badRequest",
                            "INVALID_ARGUMENT");
    }
    // A substring search, since "part" may be a list such as "snippet,contentDetails".
    if (variable(request.variables, "part").find("snippet") == std::string::npos) {
        return youtubeError(400, "Required parameter: part", "required", "INVALID_ARGUMENT");
    }
    const std::string playlistId = variable(request.variables, "playlistId");
    if (playlistId.empty()) {
        return youtubeError(400, "No filter selected. Expected one of: playlistId, id",
                            "missingRequiredParameter", "INVALID_ARGUMENT");
    }
    // The id becomes a file name below, so one that is not a plain name is answered like an
    // unknown playlist.
    if (!ContentStore::isSafeName(playlistId)) {
        return youtubeError(404,
                            "The playlist identified with the request's playlistId "
                            "parameter cannot be found.",
                            "playlistNotFound", "NOT_FOUND");
    }
    int maxResults = 5;
    if (const std::string max = variable(request.variables, "maxResults"); !max.empty()) {
        // At most three digits reach stoi, so it can neither throw nor overflow. Everything else
        // becomes -1, which the range check refuses: "007" is 7, "0050" and "-5" are errors.
        maxResults =
            max.find_first_not_of("0123456789") == max.npos && max.size() < 4 ? std::stoi(max) : -1;
        if (maxResults < 0 || maxResults > MediaFeeds::MAX_RESULTS) {
            return youtubeError(400, "Invalid value for maxResults", "invalidParameter",
                                "INVALID_ARGUMENT");
        }
    }
    // A content file is served whole, whatever maxResults asks for; the number only shapes the
    // generated list.
    if (auto file = mContent.shared("youtube", playlistId + ".json")) {
        return contentFile(*file, request);
    }
    return Reply::json(
        MediaFeeds::playlist(playlistId, maxResults, request.origin + UPLOADS_PREFIX, mStartMs));
}

Reply DemoBackend::upload(const std::string& name) const {
    // Has to come before the look-ups, because the pictures folder's path is put together from the
    // name as it stands.
    if (!ContentStore::isSafeName(name)) {
        return Reply::notFound();
    }
    auto bytes = mContent.shared("uploads", name);
    // The pictures folder is only a fallback: a file of the same name in a content folder's
    // uploads wins.
    if (!bytes && !mOptions.picturesDir.empty()) {
        bytes = ContentStore::readFile(mOptions.picturesDir + "/" + name);
    }
    if (!bytes) {
        return Reply::notFound();
    }
    return {200, contentTypeOf(name), std::move(*bytes), 0, false};
}

Reply DemoBackend::streamFile(const Request& request) {
    const std::string channel = channelOf(request);
    const auto& songs = AudioSynth::songs();
    // Each channel counts for itself, starting at the first song and wrapping round: with three
    // songs the requests get 0, 1, 2, 0.
    const std::size_t song = mNextSong[channel]++ % songs.size();
    mPlayingSong[channel] = song;
    return {200, Reply::WAV, AudioSynth::wav(songs[song], AudioSynth::secondsOf(song)), 0, false};
}

Reply DemoBackend::streamInfo(const Request& request) const {
    const std::string channel = channelOf(request);
    if (variable(request.variables, "kanalinfo") == "1") {
        return Reply::text("&channels=001|Velantis Radio;005|Velantis Lounge");
    }
    // Uses find() so that asking creates no entry; a channel that was never started reports the
    // first song.
    const auto it = mPlayingSong.find(channel);
    const auto& song = AudioSynth::songs()[it == mPlayingSong.end() ? 0 : it->second];
    return Reply::text("kanal=" + channel + "&songinfo=" + AudioSynth::songInfo(song));
}

Reply DemoBackend::contentFile(const std::string& bytes, const Request& request) const {
    const std::string_view token = ORIGIN_TOKEN;
    std::string body;
    std::size_t from = 0;
    // The search goes on in the source bytes after each token, not in the body being built, so an
    // inserted origin is never searched itself. A file without the token is copied unchanged by
    // the final append.
    for (auto at = bytes.find(token); at != bytes.npos; at = bytes.find(token, from)) {
        body.append(bytes, from, at - from);
        body += request.origin;
        from = at + token.size();
    }
    body.append(bytes, from);
    return Reply::json(std::move(body));
}

bool DemoBackend::drawFailure(double rate) {
    // The factor is 2 to the power of -53, so the top 53 bits of a 64-bit hash become a number
    // from 0 up to but not including 1. A rate of 0 therefore never fails and a rate of 1 always
    // does.
    const double draw =
        static_cast<double>(mix(mOptions.seed, mRequests) >> 11) * (1.0 / 9007199254740992.0);
    return draw < rate;
}

// The order sets the priority: a failure beats a fixed reply, which beats truncation, and the
// delay applies to all of them. A call's own switch hides the one for all calls, even when its
// value is 0.
Reply DemoBackend::applySwitches(const std::string& call, Reply reply) {
    // A switch holds every reply of the call back; a reply that is slow by itself stays slow.
    if (const std::int64_t* delay = switchFor(mOptions.delaysMs, call)) {
        reply.delayMs = *delay;
    }
    if (const double* rate = switchFor(mOptions.failureRates, call); rate && drawFailure(*rate)) {
        return {503, Reply::TEXT, "", reply.delayMs, false};
    }
    // Only the body and its type change; status, delay and the never-ending flag stay as the
    // handler left them.
    if (const std::string* code = switchFor(mOptions.fixedReplies, call)) {
        reply.body = *code;
        reply.contentType = Reply::TEXT;
        return reply;
    }
    // Status and content type still claim a proper reply. A body of 10 bytes keeps its first 5;
    // one of 0 or 1 bytes becomes "{".
    if (mOptions.malformed.count(call) || mOptions.malformed.count(BackendOptions::ALL_CALLS)) {
        // Cut in the middle: what is left is never valid JSON nor a complete file.
        reply.body =
            reply.body.size() < 2 ? std::string("{") : reply.body.substr(0, reply.body.size() / 2);
    }
    return reply;
}

}  // namespace demo
