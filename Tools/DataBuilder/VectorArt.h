#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Pictures drawn from a short text of shapes (the files under Data/Game/Art,
// named by an atlas picture's "art"). One statement a line (a line starting with
// "#" is a comment), numbers in the drawing's own units with y running downwards:
//
//     view W H                       the drawing's box (first, once)
//     circle CX CY R COLOUR          a filled disc
//     ring CX CY R WIDTH COLOUR      a circle's outline, WIDTH across
//     ellipse CX CY RX RY COLOUR     a filled ellipse
//     rect X Y W H RADIUS COLOUR     a rectangle with rounded corners
//     poly X Y X Y X Y ... COLOUR    a filled polygon (three points or more)
//     line X1 Y1 X2 Y2 WIDTH COLOUR  a stroke with round ends
//
// COLOUR is #RRGGBB or #RRGGBBAA. Shapes are painted in order, each over
// the ones before it. The box is stretched over the picture's pixels.

struct ArtShape {
    enum class Kind { Circle, Ring, Ellipse, Rect, Poly, Line } kind = Kind::Circle;
    std::vector<double> numbers;  // as written, the colour apart
    uint8_t color[4] = {0, 0, 0, 255};
    int line = 0;
};

struct VectorArt {
    double viewWidth = 0;
    double viewHeight = 0;
    std::vector<ArtShape> shapes;
};

// Reads the text of an art file; a fault raises BuildError naming `file`
// and the line.
VectorArt ReadVectorArt(const std::string& text, const std::string& file);

// Paints the drawing into width x height RGBA32 pixels, rows bottom first,
// each pixel sampled 4 x 4 times so edges are smooth. Colours run on past
// the shapes' edges into the clear pixels beside them, so a filtered
// texture shows no dark rim.
void DrawVectorArt(const VectorArt& art, int width, int height, std::vector<uint8_t>& rgba);
