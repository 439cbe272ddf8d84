#pragma once

#include <string>

namespace bench_models {

// Realistic large replies, the same text for every parser that reads them.
std::string appStructureReply();   // about 2,000 items nested 4 deep
std::string scheduleReply();       // 7 days, 12 courts, 10 matches per court, 400 players
std::string playerDetailsReply();  // one full profile

}  // namespace bench_models
