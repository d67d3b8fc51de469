#pragma once

// Stands in for the level loading until the level task brings it: the first
// level ("mainData" with "sharedassets0.assets") is loaded synchronously;
// there is no level to read yet, so only the clocks start.
void PlayerLoadFirstLevel();
