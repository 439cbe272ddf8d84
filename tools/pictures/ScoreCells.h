#pragma once

class AtlasBuilder;

// The score cells of the match rows: "score-cell-" and "score-cell-active-" (a set won) for
// the games counts, "score-cell-completed-" for sets won and game-point texts, and the
// winner's mark "score-cell-winner".
void addScoreCells(AtlasBuilder& atlas);
