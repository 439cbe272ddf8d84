#pragma once

#include <string>

namespace bench_models {

// Realistic large replies, the same text for every parser that reads them.
std::string appStructureReply();   // about 2,000 items nested 4 deep
std::string scheduleReply();       // 7 days, 12 courts, 10 matches per court, 400 players
std::string playerDetailsReply();  // one full profile
std::string playerListReply();     // 400 players
std::string videoFeedReply();      // a playlist page of 50 videos, every thumbnail size
std::string newsReply();           // 100 articles with their full text
std::string newstickerReply();     // 200 messages, some with markup and links
std::string galleryReply();        // 6 tabs of 80 pictures

}  // namespace bench_models
