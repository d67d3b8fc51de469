#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/ValueTypeSupport.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// A screen or GUI rectangle: minimum corner (x, y), width and height.
struct Rect {
    SR_STRUCT_IN("OrvanEngine", Rect);

public:
    SR_FIELD(float, x) = 0.0f;
    SR_FIELD(float, y) = 0.0f;
    SR_FIELD(float, width) = 0.0f;
    SR_FIELD(float, height) = 0.0f;

public:
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Rect& source) = default;
    constexpr Rect& operator=(const Rect&) = default;

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    void Set(float newX, float newY, float newWidth, float newHeight) {
        x = newX;
        y = newY;
        width = newWidth;
        height = newHeight;
    }
    // Setting x or y moves the rectangle and keeps its size.
    float get_x() const { return x; }
    void set_x(float value) { x = value; }
    float get_y() const { return y; }
    void set_y(float value) { y = value; }
    float get_width() const { return width; }
    void set_width(float value) { width = value; }
    float get_height() const { return height; }
    void set_height(float value) { height = value; }
    Vector2 get_position() const { return {x, y}; }
    Vector2 get_size() const { return {width, height}; }
    Vector2 get_center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float get_xMin() const { return x; }
    float get_yMin() const { return y; }
    float get_xMax() const { return width + x; }
    float get_yMax() const { return height + y; }
    // Keep the opposite edge.
    void set_xMin(float value) {
        float right = width + x;
        x = value;
        width = right - value;
    }
    void set_yMin(float value) {
        float top = height + y;
        y = value;
        height = top - value;
    }
    void set_xMax(float value) { width = value - x; }
    void set_yMax(float value) { height = value - y; }

    // Half-open: the right and top edges are outside; z is ignored.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Contains(Vector3 p) const { return Contains(Vector2(p.x, p.y)); }

    // Exact comparisons: a NaN field makes == false and != true.
    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

    bool Equals(const sr::Ref<System::Object>& other) const {
        const Rect* o = detail::BoxedValue<Rect>(other);
        return o && detail::FloatEquals(x, o->x) && detail::FloatEquals(y, o->y) &&
               detail::FloatEquals(width, o->width) && detail::FloatEquals(height, o->height);
    }
    // Combined in the order x, width, y, height.
    int32_t GetHashCode() const {
        return detail::HashCombine(detail::FloatHash(x), detail::FloatHash(width), detail::FloatHash(y),
                                   detail::FloatHash(height));
    }
    sr::Ref<System::String> ToString() const;
};

}  // namespace OrvanEngine
