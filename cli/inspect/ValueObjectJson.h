/*
 * Declares the write overloads for the value objects and the two templates that connect them, one
 * for shared pointers and one for vectors. A caller hands over a writer that is ready for a value,
 * and each call adds exactly one JSON value to it.
 */
#pragma once

#include "JsonWriter.h"
#include "models/vo/Gallery.h"
#include "models/vo/MenuItem.h"
#include "models/vo/News.h"
#include "models/vo/Player.h"
#include "models/vo/Schedule.h"
#include "models/vo/YoutubeFeed.h"

namespace inspect {

// Every field of a value object by its name; dates as ISO text in local time.
void write(JsonWriter& out, const app::MenuItem& item);
void write(JsonWriter& out, const app::News& news);
void write(JsonWriter& out, const app::Player& player);
void write(JsonWriter& out, const app::Schedule& schedule);
void write(JsonWriter& out, const app::Gallery& gallery);
void write(JsonWriter& out, const app::YoutubeFeed& feed);
void write(JsonWriter& out, const app::ScheduleDay& day);
void write(JsonWriter& out, const app::Sequence& sequence);
void write(JsonWriter& out, const app::Court& court);
void write(JsonWriter& out, const app::Match& match);
void write(JsonWriter& out, const app::MatchSet& set);
void write(JsonWriter& out, const app::GalleryImage& image);
void write(JsonWriter& out, const app::YoutubeVideo& video);

// Lets pointers be written like the objects they point to; an empty pointer becomes null, so a
// list of pointers keeps its length and positions.
template <typename T>
void write(JsonWriter& out, const std::shared_ptr<T>& object) {
    if (object) {
        write(out, *object);
    } else {
        out.null();
    }
}

// The call to write is resolved when the template is instantiated, by argument-dependent lookup
// through JsonWriter's namespace, so it finds overloads for objects as well as shared pointers. An
// empty list gives [].
template <typename T>
void writeList(JsonWriter& out, const std::vector<T>& list) {
    out.beginArray();
    for (const auto& element : list) {
        write(out, element);
    }
    out.endArray();
}

}  // namespace inspect
