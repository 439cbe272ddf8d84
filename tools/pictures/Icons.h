#pragma once

class AtlasBuilder;

// The app atlas's skins and icons: row backgrounds, logos, playback, navigation and refresh
// icons (white, tinted by the theme), scroll thumbs, page indicators and the faded line.
void addAppIcons(AtlasBuilder& atlas);

// The base mobile theme's own skins, under the names the theme asks for.
void addBaseThemeSkins(AtlasBuilder& atlas);
