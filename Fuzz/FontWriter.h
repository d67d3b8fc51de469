#pragma once
// A tiny font of our own for the font-face fuzzer's seeds: a blank glyph 0
// and one glyph for 'A' (a triangle), nothing else.
#include <cstdint>
#include <vector>

// A TrueType font with the tables the font system needs (cmap format 4,
// glyf and short loca, head, hhea, hmtx, maxp, name, post).
std::vector<uint8_t> WriteSeedTrueTypeFont();
