#include "Tools/DataBuilder/VectorArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "Tools/DataBuilder/BuildError.h"

namespace {

constexpr double kLargestNumber = 1e5;
constexpr int kSamples = 4;  // a side: 16 samples a pixel

struct ShapeWord {
    const char* word;
    ArtShape::Kind kind;
    size_t count;  // numbers before the colour; 0: a polygon's even count of six or more
    const char* form;
};

constexpr ShapeWord kShapeWords[] = {
    {"circle", ArtShape::Kind::Circle, 3, "circle CX CY R COLOUR"},
    {"ring", ArtShape::Kind::Ring, 4, "ring CX CY R WIDTH COLOUR"},
    {"ellipse", ArtShape::Kind::Ellipse, 4, "ellipse CX CY RX RY COLOUR"},
    {"rect", ArtShape::Kind::Rect, 5, "rect X Y W H RADIUS COLOUR"},
    {"poly", ArtShape::Kind::Poly, 0, "poly X Y X Y X Y ... COLOUR"},
    {"line", ArtShape::Kind::Line, 5, "line X1 Y1 X2 Y2 WIDTH COLOUR"},
};

bool ReadArtNumber(const std::string& word, double& number) {
    if (word.empty()) return false;
    char* end = nullptr;
    number = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(number) && std::fabs(number) <= kLargestNumber;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadArtColour(const std::string& word, uint8_t out[4]) {
    if (word.size() != 7 && word.size() != 9) return false;
    if (word[0] != '#') return false;
    out[3] = 255;
    for (size_t i = 1; i < word.size(); i += 2) {
        const int high = HexDigit(word[i]), low = HexDigit(word[i + 1]);
        if (high < 0 || low < 0) return false;
        out[(i - 1) / 2] = uint8_t(high * 16 + low);
    }
    return true;
}

// Whether the point (x, y) of the drawing is inside the shape.
bool Inside(const ArtShape& shape, double x, double y) {
    const std::vector<double>& n = shape.numbers;
    switch (shape.kind) {
    case ArtShape::Kind::Circle: {
        const double dx = x - n[0], dy = y - n[1];
        return dx * dx + dy * dy <= n[2] * n[2];
    }
    case ArtShape::Kind::Ring: {
        const double d = std::hypot(x - n[0], y - n[1]);
        return std::fabs(d - n[2]) <= n[3] / 2;
    }
    case ArtShape::Kind::Ellipse: {
        const double dx = (x - n[0]) / n[2], dy = (y - n[1]) / n[3];
        return dx * dx + dy * dy <= 1;
    }
    case ArtShape::Kind::Rect: {
        const double halfW = n[2] / 2, halfH = n[3] / 2;
        const double r = std::min({n[4], halfW, halfH});
        const double qx = std::fabs(x - (n[0] + halfW)) - (halfW - r);
        const double qy = std::fabs(y - (n[1] + halfH)) - (halfH - r);
        const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
        return outside + std::min(std::max(qx, qy), 0.0) <= r;
    }
    case ArtShape::Kind::Poly: {
        bool in = false;
        const size_t points = n.size() / 2;
        for (size_t i = 0, j = points - 1; i < points; j = i++) {
            const double xi = n[2 * i], yi = n[2 * i + 1], xj = n[2 * j], yj = n[2 * j + 1];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    }
    case ArtShape::Kind::Line: {
        const double ax = n[0], ay = n[1], bx = n[2], by = n[3];
        const double vx = bx - ax, vy = by - ay, length2 = vx * vx + vy * vy;
        const double t = length2 > 0 ? std::clamp(((x - ax) * vx + (y - ay) * vy) / length2, 0.0, 1.0) : 0.0;
        return std::hypot(x - (ax + t * vx), y - (ay + t * vy)) <= n[4] / 2;
    }
    }
    return false;
}

// The shape's bounds in the drawing: x0, y0, x1, y1.
void Bounds(const ArtShape& shape, double box[4]) {
    const std::vector<double>& n = shape.numbers;
    switch (shape.kind) {
    case ArtShape::Kind::Circle:
        box[0] = n[0] - n[2], box[1] = n[1] - n[2], box[2] = n[0] + n[2], box[3] = n[1] + n[2];
        return;
    case ArtShape::Kind::Ring: {
        const double r = n[2] + n[3] / 2;
        box[0] = n[0] - r, box[1] = n[1] - r, box[2] = n[0] + r, box[3] = n[1] + r;
        return;
    }
    case ArtShape::Kind::Ellipse:
        box[0] = n[0] - n[2], box[1] = n[1] - n[3], box[2] = n[0] + n[2], box[3] = n[1] + n[3];
        return;
    case ArtShape::Kind::Rect:
        box[0] = n[0], box[1] = n[1], box[2] = n[0] + n[2], box[3] = n[1] + n[3];
        return;
    case ArtShape::Kind::Poly:
        box[0] = box[2] = n[0], box[1] = box[3] = n[1];
        for (size_t i = 0; i + 1 < n.size(); i += 2) {
            box[0] = std::min(box[0], n[i]), box[2] = std::max(box[2], n[i]);
            box[1] = std::min(box[1], n[i + 1]), box[3] = std::max(box[3], n[i + 1]);
        }
        return;
    case ArtShape::Kind::Line: {
        const double r = n[4] / 2;
        box[0] = std::min(n[0], n[2]) - r, box[2] = std::max(n[0], n[2]) + r;
        box[1] = std::min(n[1], n[3]) - r, box[3] = std::max(n[1], n[3]) + r;
        return;
    }
    }
}

void CheckShape(const ArtShape& shape, const std::string& file) {
    const std::vector<double>& n = shape.numbers;
    auto positive = [&](double value, const char* what) {
        if (!(value > 0)) throw BuildError(file, shape.line, std::string(what) + " is above 0");
    };
    switch (shape.kind) {
    case ArtShape::Kind::Circle: positive(n[2], "a circle's radius"); break;
    case ArtShape::Kind::Ring: positive(n[2], "a ring's radius"), positive(n[3], "a ring's width"); break;
    case ArtShape::Kind::Ellipse: positive(n[2], "an ellipse's radii"), positive(n[3], "an ellipse's radii"); break;
    case ArtShape::Kind::Rect:
        positive(n[2], "a rectangle's width"), positive(n[3], "a rectangle's height");
        if (n[4] < 0) throw BuildError(file, shape.line, "a rectangle's corner radius is 0 or more");
        break;
    case ArtShape::Kind::Poly: break;
    case ArtShape::Kind::Line: positive(n[4], "a line's width"); break;
    }
}

}  // namespace

VectorArt ReadVectorArt(const std::string& text, const std::string& file) {
    VectorArt art;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool hasView = false;
    while (std::getline(lines, line)) {
        ++number;
        // A line whose first mark is "#" is a comment.
        if (const size_t first = line.find_first_not_of(" \t\r"); first != std::string::npos && line[first] == '#')
            continue;
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;) parts.push_back(word);
        if (parts.empty()) continue;

        if (parts[0] == "view") {
            if (hasView) throw BuildError(file, number, "the drawing has one \"view\"");
            if (!art.shapes.empty()) throw BuildError(file, number, "\"view\" comes before the shapes");
            if (parts.size() != 3 || !ReadArtNumber(parts[1], art.viewWidth) || !ReadArtNumber(parts[2], art.viewHeight))
                throw BuildError(file, number, "\"view W H\" gives the drawing's width and height");
            if (!(art.viewWidth > 0 && art.viewHeight > 0))
                throw BuildError(file, number, "the view's width and height are above 0");
            hasView = true;
            continue;
        }
        const ShapeWord* shapeWord = nullptr;
        for (const ShapeWord& known : kShapeWords)
            if (parts[0] == known.word) shapeWord = &known;
        if (!shapeWord)
            throw BuildError(file, number,
                             "\"" + parts[0] + "\" is no shape: view, circle, ring, ellipse, rect, poly or line");
        if (!hasView) throw BuildError(file, number, "the drawing starts with \"view W H\"");
        ArtShape shape;
        shape.kind = shapeWord->kind;
        shape.line = number;
        const size_t numbers = parts.size() - 2;
        const bool countOk = parts.size() >= 2 && (shapeWord->count ? numbers == shapeWord->count
                                                                   : numbers >= 6 && numbers % 2 == 0);
        if (!countOk) throw BuildError(file, number, std::string("a shape is written \"") + shapeWord->form + "\"");
        for (size_t i = 1; i + 1 < parts.size(); ++i) {
            double value = 0;
            if (!ReadArtNumber(parts[i], value))
                throw BuildError(file, number, "\"" + parts[i] + "\" is not a number (up to 100000 either way)");
            shape.numbers.push_back(value);
        }
        if (!ReadArtColour(parts.back(), shape.color))
            throw BuildError(file, number, "\"" + parts.back() + "\" is not a colour: #RRGGBB or #RRGGBBAA");
        CheckShape(shape, file);
        art.shapes.push_back(std::move(shape));
    }
    if (!hasView) throw BuildError(file, 1, "the drawing starts with \"view W H\"");
    if (art.shapes.empty()) throw BuildError(file, number, "the drawing has no shapes");
    return art;
}

void DrawVectorArt(const VectorArt& art, int width, int height, std::vector<uint8_t>& rgba) {
    const size_t count = size_t(width) * size_t(height);
    std::vector<float> paint(count * 4, 0.0f);  // premultiplied, rows top first
    const double scaleX = art.viewWidth / width, scaleY = art.viewHeight / height;
    for (const ArtShape& shape : art.shapes) {
        double box[4];
        Bounds(shape, box);
        const int x0 = std::max(0, int(std::floor(box[0] / scaleX)));
        const int x1 = std::min(width - 1, int(std::ceil(box[2] / scaleX)));
        const int y0 = std::max(0, int(std::floor(box[1] / scaleY)));
        const int y1 = std::min(height - 1, int(std::ceil(box[3] / scaleY)));
        const float r = shape.color[0] / 255.0f, g = shape.color[1] / 255.0f, b = shape.color[2] / 255.0f;
        const float a = shape.color[3] / 255.0f;
        for (int py = y0; py <= y1; ++py)
            for (int px = x0; px <= x1; ++px) {
                int inside = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        inside += Inside(shape, (px + (sx + 0.5) / kSamples) * scaleX, (py + (sy + 0.5) / kSamples) * scaleY);
                if (!inside) continue;
                const float alpha = a * float(inside) / float(kSamples * kSamples);
                float* p = &paint[(size_t(py) * size_t(width) + size_t(px)) * 4];
                p[0] = r * alpha + p[0] * (1 - alpha);
                p[1] = g * alpha + p[1] * (1 - alpha);
                p[2] = b * alpha + p[2] * (1 - alpha);
                p[3] = alpha + p[3] * (1 - alpha);
            }
    }

    // Straight colours; clear pixels take their painted neighbours' colour.
    std::vector<float> colour(count * 3, 0.0f);
    std::vector<uint8_t> known(count, 0);
    for (size_t i = 0; i < count; ++i)
        if (paint[i * 4 + 3] > 0) {
            for (int c = 0; c < 3; ++c) colour[i * 3 + c] = paint[i * 4 + c] / paint[i * 4 + 3];
            known[i] = 1;
        }
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<uint8_t> next = known;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t i = size_t(y) * size_t(width) + size_t(x);
                if (known[i]) continue;
                float sum[3] = {0, 0, 0};
                int found = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                        const size_t j = size_t(ny) * size_t(width) + size_t(nx);
                        if (!known[j]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += colour[j * 3 + c];
                        ++found;
                    }
                if (!found) continue;
                for (int c = 0; c < 3; ++c) colour[i * 3 + c] = sum[c] / float(found);
                next[i] = 1;
            }
        known = std::move(next);
    }

    rgba.assign(count * 4, 0);
    for (int y = 0; y < height; ++y) {
        const size_t from = size_t(y) * size_t(width), to = size_t(height - 1 - y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            uint8_t* out = &rgba[(to + size_t(x)) * 4];
            for (int c = 0; c < 3; ++c) out[c] = uint8_t(std::lround(std::clamp(colour[(from + x) * 3 + c], 0.0f, 1.0f) * 255));
            out[3] = uint8_t(std::lround(std::clamp(paint[(from + x) * 4 + 3], 0.0f, 1.0f) * 255));
        }
    }
}
