#pragma once

class AtlasBuilder;

// Round flags of 22 x 22 units, "flag_" + lower-case three-letter country code, and the grey
// "flag_empty" that stands in while a flag loads or when none exists.
void addFlags(AtlasBuilder& atlas);
