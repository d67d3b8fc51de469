#pragma once

class Texture2D;

// Gives a texture that holds one level of 8-bit channels (4 bytes a pixel)
// its whole mip chain: each level the average of 2 x 2 pixels of the level
// above (of 2 x 1 or 1 x 2 once a side is 1 pixel), rounded to nearest.
// False (nothing changed) for a texture without pixels or of another pixel
// size.
bool GiveTextureMipLevels(Texture2D& texture);
