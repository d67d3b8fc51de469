#pragma once
#include <cstdint>

// One pixel of a 4 x 2 sheet of numbered tiles for the legacy particles'
// tile animation: tile k (0 top left, running left to right, then down) shows
// the digit k in the second colour on the first, inside a one-pixel frame of
// the second colour. Rows are stored bottom first.
void TileSheetPixel(int x, int y, int width, int height, const uint8_t background[4], const uint8_t ink[4],
                    uint8_t out[4]);

// The tile (0 to 7) that pixel (x, y) of a sheet of that size belongs to.
int TileSheetTileAt(int x, int y, int width, int height);
