/*
 * Turns the app's value objects into JSON, with one write function per type. Each opens an object,
 * writes its members in a fixed order under their own names, and closes it. Plain members go
 * through JsonWriter::field, whereas nested objects and lists need a key followed by write or
 * writeList, which lead back to the write function of the element. No depth is passed along, since
 * the writer keeps track of nesting itself, so these functions work at the top level as well as
 * deep inside a list.
 */
#include "ValueObjectJson.h"

namespace inspect {

namespace {

// Keeps an absent list apart from an empty one: the first is written as null, the second as [].
// The key is written in both cases, so the set of keys does not depend on the data.
void writeTexts(JsonWriter& out, std::string_view name,
                const std::optional<std::vector<std::string>>& texts) {
    out.key(name);
    if (!texts) {
        out.null();
        return;
    }
    out.beginArray();
    for (const auto& text : *texts) {
        // The strings go through the writer's text overload, which escapes quotes and control
        // characters.
        out.value(text);
    }
    out.endArray();
}

// Gives all DateTime members one format. The text comes from isoLocal, so the output depends on
// the local time zone in force.
void writeDate(JsonWriter& out, std::string_view name, const app::DateTime& date) {
    out.field(name, date.isoLocal());
}

}  // namespace

void write(JsonWriter& out, const app::MatchSet& set) {
    out.beginObject();
    out.field("pointsA", set.pointsA);
    out.field("pointsB", set.pointsB);
    out.field("time", set.time);
    out.endObject();
}

// Players and sets are lists of objects and go through writeList, which has no null form, while
// messages may be absent and so takes writeTexts. After out.key exactly one value has to follow,
// because the writer keeps the next value on the key's line.
void write(JsonWriter& out, const app::Match& match) {
    out.beginObject();
    out.field("id", match.id);
    writeDate(out, "time", match.time);
    out.field("follows", match.follows);
    out.field("status", match.status);
    out.field("ptA", match.ptA);
    out.field("ptB", match.ptB);
    out.key("players");
    writeList(out, match.players);
    out.key("sets");
    writeList(out, match.sets);
    writeTexts(out, "messages", match.messages);
    out.endObject();
}

void write(JsonWriter& out, const app::Court& court) {
    out.beginObject();
    out.field("id", court.id);
    out.field("name", court.name);
    writeDate(out, "time", court.time);
    out.key("matches");
    writeList(out, court.matches);
    out.endObject();
}

void write(JsonWriter& out, const app::Sequence& sequence) {
    out.beginObject();
    out.field("id", sequence.id);
    writeDate(out, "date", sequence.date);
    out.endObject();
}

// The sequence is written with key and write rather than field, because field ends in
// JsonWriter::value, which has no overload for value objects.
void write(JsonWriter& out, const app::ScheduleDay& day) {
    out.beginObject();
    out.key("sequence");
    write(out, day.sequence);
    out.key("courts");
    writeList(out, day.courts);
    out.endObject();
}

void write(JsonWriter& out, const app::GalleryImage& image) {
    out.beginObject();
    out.field("caption", image.caption);
    out.field("thumbUrl", image.thumbUrl);
    out.field("thumbWidth", image.thumbWidth);
    out.field("thumbHeight", image.thumbHeight);
    out.field("imageUrl", image.imageUrl);
    out.field("imageWidth", image.imageWidth);
    out.field("imageHeight", image.imageHeight);
    out.endObject();
}

void write(JsonWriter& out, const app::YoutubeVideo& video) {
    out.beginObject();
    out.field("id", video.id);
    out.field("title", video.title);
    out.field("description", video.description);
    writeDate(out, "publishedAt", video.publishedAt);
    out.field("thumbUrl", video.thumbUrl);
    out.field("thumbWidth", video.thumbWidth);
    out.field("thumbHeight", video.thumbHeight);
    out.endObject();
}

// The five content lists are written independently, each as null or an array, so one may be null
// while its neighbour has entries. Nothing here pairs up images with their thumbs or videos with
// their titles.
void write(JsonWriter& out, const app::MenuItem& item) {
    out.beginObject();
    out.field("id", item.id);
    out.field("parentId", item.parentId);
    out.field("displayType", item.displayType);
    out.field("slideshowType", item.slideshowType);
    out.field("contentType", item.contentType);
    out.field("contentParams", item.contentParams);
    writeTexts(out, "contentImages", item.contentImages);
    writeTexts(out, "contentImagesThumbs", item.contentImagesThumbs);
    writeTexts(out, "contentVideos", item.contentVideos);
    writeTexts(out, "contentVideosTitles", item.contentVideosTitles);
    writeTexts(out, "contentVideosThumbs", item.contentVideosThumbs);
    out.field("contentTitle", item.contentTitle);
    out.field("contentSubTitle", item.contentSubTitle);
    out.field("contentDetails", item.contentDetails);
    out.field("contentHtml", item.contentHtml);
    out.field("contentLink", item.contentLink);
    out.field("title", item.title);
    out.field("subTitle", item.subTitle);
    out.field("image", item.image);
    out.field("position", item.position);
    out.field("tabletHome", item.tabletHome);
    out.key("elements");
    // The test has to come before the dereference. An item without elements gets null, one with an
    // empty list gets [].
    if (item.elements) {
        writeList(out, *item.elements);
    } else {
        out.null();
    }
    out.endObject();
}

// Unlike the dates of matches and courts, the date here is passed to the writer as the member
// stands, without writeDate.
void write(JsonWriter& out, const app::News& news) {
    out.beginObject();
    out.field("date", news.date);
    out.field("title", news.title);
    out.field("description", news.description);
    out.field("fulltext", news.fulltext);
    out.field("link", news.link);
    out.field("smallImageUrl", news.smallImageUrl);
    out.field("mediumImageUrl", news.mediumImageUrl);
    out.field("largeImageUrl", news.largeImageUrl);
    out.endObject();
}

// A flat object: the type of each member selects the value overload at compile time, so an
// optional string without content becomes null and an integer stays an unquoted number. A member
// added to the type appears in the output only if a line is added here.
void write(JsonWriter& out, const app::Player& p) {
    out.beginObject();
    out.field("id", p.id);
    out.field("forename", p.forename);
    out.field("surname", p.surname);
    out.field("country", p.country);
    out.field("apiName", p.apiName);
    out.field("apiUrl", p.apiUrl);
    out.field("imageUrl", p.imageUrl);
    out.field("url", p.url);
    out.field("facebookUrl", p.facebookUrl);
    out.field("twitterUrl", p.twitterUrl);
    out.field("wtaUrl", p.wtaUrl);
    out.field("countryLong", p.countryLong);
    out.field("birthdate", p.birthdate);
    out.field("birthplace", p.birthplace);
    out.field("residence", p.residence);
    out.field("height", p.height);
    out.field("weight", p.weight);
    out.field("turnedPro", p.turnedPro);
    out.field("playhand", p.playhand);
    out.field("privateInsights", p.privateInsights);
    out.field("club", p.club);
    out.field("presentSingleRank", p.presentSingleRank);
    out.field("presentDoubleRank", p.presentDoubleRank);
    out.field("bestSingleRank", p.bestSingleRank);
    out.field("bestSingleRankDate", p.bestSingleRankDate);
    out.field("bestDoubleRank", p.bestDoubleRank);
    out.field("bestDoubleRankDate", p.bestDoubleRankDate);
    out.field("wtaSingleTitles", p.wtaSingleTitles);
    out.field("wtaDoubleTitles", p.wtaDoubleTitles);
    out.field("yearWtaSingleTitles", p.yearWtaSingleTitles);
    out.field("yearWtaDoubleTitles", p.yearWtaDoubleTitles);
    out.field("grandSlamTitles", p.grandSlamTitles);
    out.field("singleMatchesWon", p.singleMatchesWon);
    out.field("singleMatchesLost", p.singleMatchesLost);
    out.field("doubleMatchesWon", p.doubleMatchesWon);
    out.field("doubleMatchesLost", p.doubleMatchesLost);
    out.field("prizeMoney", p.prizeMoney);
    out.field("yearSingleMatchesWon", p.yearSingleMatchesWon);
    out.field("yearSingleMatchesLost", p.yearSingleMatchesLost);
    out.field("yearDoubleMatchesWon", p.yearDoubleMatchesWon);
    out.field("yearDoubleMatchesLost", p.yearDoubleMatchesLost);
    out.field("yearPrizeMoney", p.yearPrizeMoney);
    out.endObject();
}

// Starts the deepest descent: days, courts, matches, then sets. Each object and each array adds
// one level of two spaces, so a set's "pointsA" sits inside nine open containers (five objects and
// four arrays) and is indented by 18 spaces.
void write(JsonWriter& out, const app::Schedule& schedule) {
    out.beginObject();
    out.key("days");
    writeList(out, schedule.days);
    out.endObject();
}

void write(JsonWriter& out, const app::Gallery& gallery) {
    out.beginObject();
    out.field("title", gallery.title);
    out.field("tabIndex", gallery.tabIndex);
    out.key("images");
    // Distinguishes a gallery without an image list (null) from one whose list is empty ([]).
    if (gallery.images) {
        writeList(out, *gallery.images);
    } else {
        out.null();
    }
    out.endObject();
}

// The page tokens stand beside the videos, so a feed whose list is null still shows them.
void write(JsonWriter& out, const app::YoutubeFeed& feed) {
    out.beginObject();
    out.field("previousPageToken", feed.previousPageToken);
    out.field("nextPageToken", feed.nextPageToken);
    out.key("videos");
    if (feed.videos) {
        writeList(out, *feed.videos);
    } else {
        out.null();
    }
    out.endObject();
}

}  // namespace inspect
