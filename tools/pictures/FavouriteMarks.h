#pragma once

class AtlasBuilder;

// The favourite star: the player screen's toggle, off ("favourite-star-off", an outline) and
// on ("favourite-star-on", filled), and the small mark beside a favourite's name in the rows
// ("favourite-mark").
void addFavouriteMarks(AtlasBuilder& atlas);
