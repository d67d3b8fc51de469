#include "Tools/DataBuilder/TileSheetSource.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kColumns = 4, kRows = 2;

// Digits 0 to 7 on a 3 x 5 grid, top row first, the high bit of each row on the left.
constexpr uint8_t kDigits[8][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
};

}  // namespace

int TileSheetTileAt(int x, int y, int width, int height) {
    const int tileWidth = std::max(1, width / kColumns), tileHeight = std::max(1, height / kRows);
    const int column = std::min(kColumns - 1, x / tileWidth);
    const int rowFromTop = kRows - 1 - std::min(kRows - 1, y / tileHeight);
    return rowFromTop * kColumns + column;
}

void TileSheetPixel(int x, int y, int width, int height, const uint8_t background[4], const uint8_t ink[4],
                    uint8_t out[4]) {
    const int tileWidth = std::max(1, width / kColumns), tileHeight = std::max(1, height / kRows);
    const int tile = TileSheetTileAt(x, y, width, height);
    const int column = std::min(kColumns - 1, x / tileWidth);
    const int rowFromBottom = std::min(kRows - 1, y / tileHeight);
    const int lx = x - column * tileWidth;
    const int ly = tileHeight - 1 - (y - rowFromBottom * tileHeight);  // from the tile's top
    bool on = lx == 0 || ly == 0 || lx == tileWidth - 1 || ly == tileHeight - 1;
    // The digit fills the middle three fifths of the tile's width and height.
    const int gx0 = tileWidth / 5, gy0 = tileHeight / 5;
    const int gw = std::max(1, tileWidth - 2 * gx0), gh = std::max(1, tileHeight - 2 * gy0);
    if (!on && lx >= gx0 && lx < gx0 + gw && ly >= gy0 && ly < gy0 + gh) {
        const int fx = (lx - gx0) * 3 / gw, fy = (ly - gy0) * 5 / gh;
        on = (kDigits[tile][fy] >> (2 - fx)) & 1;
    }
    std::memcpy(out, on ? ink : background, 4);
}
