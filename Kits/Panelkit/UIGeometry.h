#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ScriptAPI/Color.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

namespace Panelkit {

// What a widget fills: quads (four corners each, counter-clockwise from
// the bottom left) in the widget's own space, with their texture
// coordinates and colours.
struct UIGeometry {
    std::vector<OrvanEngine::Vector3> positions;
    std::vector<OrvanEngine::Vector2> uvs;
    std::vector<OrvanEngine::Color> colors;

    void Clear() {
        positions.clear();
        uvs.clear();
        colors.clear();
    }
    int32_t QuadCount() const { return int32_t(positions.size() / 4); }
    // The rectangle x0..x1, y0..y1 showing u0..u1, v0..v1.
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 OrvanEngine::Color color) {
        // Grown once and written in place: a list insert per array cost more
        // than the corners themselves in a panel's refresh.
        OrvanEngine::Vector3* p = Grow(positions);
        p[0] = {x0, y0, 0.f}, p[1] = {x0, y1, 0.f}, p[2] = {x1, y1, 0.f}, p[3] = {x1, y0, 0.f};
        OrvanEngine::Vector2* uv = Grow(uvs);
        uv[0] = {u0, v0}, uv[1] = {u0, v1}, uv[2] = {u1, v1}, uv[3] = {u1, v0};
        OrvanEngine::Color* c = Grow(colors);
        c[0] = color, c[1] = color, c[2] = color, c[3] = color;
    }

private:
    // Four more items at the end; the first of them.
    template <class T>
    static T* Grow(std::vector<T>& items) {
        const size_t at = items.size();
        items.resize(at + 4);
        return items.data() + at;
    }
};

}  // namespace Panelkit
