#include "Tools/DataBuilder/MeshSource.h"

#include <cmath>
#include <vector>

#include "Runtime/Graphics/Mesh.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/LightingSources.h"

namespace {

struct Geometry {
    std::vector<Vector3f> vertices;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uv;
    std::vector<ColorRGBA32> colors;
    std::vector<uint32_t> triangles;
};

// Appends one triangle wound as the engine's front faces are, seen from the
// side its normal points to.
void AddTriangle(Geometry& g, uint32_t a, uint32_t b, uint32_t c, const Vector3f& normal) {
    const Vector3f n = Cross(g.vertices[b] - g.vertices[a], g.vertices[c] - g.vertices[a]);
    if (Dot(n, normal) >= 0.f)
        g.triangles.insert(g.triangles.end(), {a, b, c});
    else
        g.triangles.insert(g.triangles.end(), {a, c, b});
}

// A grid of (cells + 1)^2 vertices spanning origin + s * u + t * v for s, t
// in [0, 1], with uv (s, t).
void AddGrid(Geometry& g, const Vector3f& origin, const Vector3f& u, const Vector3f& v, const Vector3f& normal,
             int cells) {
    const uint32_t first = uint32_t(g.vertices.size());
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const float s = float(i) / float(cells), t = float(j) / float(cells);
            g.vertices.push_back(origin + u * s + v * t);
            g.normals.push_back(normal);
            g.uv.emplace_back(s, t);
        }
    }
    const uint32_t row = uint32_t(cells + 1);
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const uint32_t a = first + uint32_t(j) * row + uint32_t(i);
            AddTriangle(g, a, a + row, a + row + 1, normal);
            AddTriangle(g, a, a + row + 1, a + 1, normal);
        }
    }
}

Geometry MakeShape(const std::string& shape, const TextValue& value, const std::string& sourceFile) {
    Geometry g;
    if (shape == "quad") {
        // One unit square in the xy plane facing -z.
        AddGrid(g, Vector3f(-0.5f, -0.5f, 0.f), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, -1), 1);
    } else if (shape == "plane") {
        // Ten units square in the xz plane facing +y, ten cells a side.
        AddGrid(g, Vector3f(-5.f, 0.f, -5.f), Vector3f(10, 0, 0), Vector3f(0, 0, 10), Vector3f(0, 1, 0), 10);
    } else if (shape == "cube") {
        // A unit cube, four vertices per face.
        struct Face {
            Vector3f normal, u, v;
        };
        const Face faces[6] = {
            {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
            {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
            {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        };
        for (const Face& f : faces)
            AddGrid(g, f.normal * 0.5f - f.u * 0.5f - f.v * 0.5f, f.u, f.v, f.normal, 1);
    } else if (shape == "sphere") {
        // A unit-diameter sphere of 24 meridians and 16 parallels, smooth
        // normals, uv by longitude and latitude (the seam's column twice).
        constexpr int kMeridians = 24, kParallels = 16;
        constexpr float kPi = 3.14159265358979f;
        for (int j = 0; j <= kParallels; ++j) {
            const float latitude = kPi * float(j) / float(kParallels);
            for (int i = 0; i <= kMeridians; ++i) {
                const float longitude = 2.f * kPi * float(i) / float(kMeridians);
                const Vector3f n(std::sin(latitude) * std::cos(longitude), -std::cos(latitude),
                                 std::sin(latitude) * std::sin(longitude));
                g.vertices.push_back(n * 0.5f);
                g.normals.push_back(n);
                g.uv.emplace_back(float(i) / float(kMeridians), float(j) / float(kParallels));
            }
        }
        const uint32_t row = kMeridians + 1;
        for (int j = 0; j < kParallels; ++j)
            for (int i = 0; i < kMeridians; ++i) {
                const uint32_t a = uint32_t(j) * row + uint32_t(i);
                const Vector3f outward = g.normals[a] + g.normals[a + row + 1];
                // The poles' rows meet in one point: their one real triangle each.
                if (j != 0) AddTriangle(g, a, a + 1, a + row + 1, outward);
                if (j != kParallels - 1) AddTriangle(g, a, a + row + 1, a + row, outward);
            }
    } else if (!MakeLightVolumeShape(shape, g.vertices, g.triangles)) {
        throw BuildError(sourceFile, value.line, std::string("\"shape\" is \"quad\", \"cube\", \"plane\", \"sphere\", ") +
                                                     kLightVolumeShapeNames + ", not \"" + shape + "\"");
    }
    return g;
}

std::vector<float> Numbers(const TextValue& value, size_t count, const std::string& what, const std::string& file) {
    if (value.kind != TextValue::Kind::Array || value.elements.size() != count)
        throw BuildError(file, value.line, what + " takes lists of " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (const TextValue& e : value.elements) {
        if (!e.IsNumber()) throw BuildError(file, e.line, what + " takes numbers");
        out.push_back(e.kind == TextValue::Kind::Real ? float(e.real)
                      : e.kind == TextValue::Kind::Unsigned ? float(e.unsignedInteger)
                                                            : float(e.integer));
    }
    return out;
}

const std::vector<TextValue>& List(const TextValue& value, const std::string& what, const std::string& file) {
    if (value.kind != TextValue::Kind::Array) throw BuildError(file, value.line, what + " must be a list");
    return value.elements;
}

Geometry ReadLists(const TextValue& source, const std::string& file) {
    Geometry g;
    const TextValue* vertices = source.Find("vertices");
    if (!vertices) throw BuildError(file, source.line, "a mesh gives \"vertices\" or a \"shape\"");
    for (const TextValue& v : List(*vertices, "\"vertices\"", file)) {
        const std::vector<float> n = Numbers(v, 3, "\"vertices\"", file);
        g.vertices.emplace_back(n[0], n[1], n[2]);
    }
    if (const TextValue* normals = source.Find("normals"))
        for (const TextValue& v : List(*normals, "\"normals\"", file)) {
            const std::vector<float> n = Numbers(v, 3, "\"normals\"", file);
            g.normals.emplace_back(n[0], n[1], n[2]);
        }
    if (const TextValue* uv = source.Find("uv"))
        for (const TextValue& v : List(*uv, "\"uv\"", file)) {
            const std::vector<float> n = Numbers(v, 2, "\"uv\"", file);
            g.uv.emplace_back(n[0], n[1]);
        }
    if (const TextValue* colors = source.Find("colors"))
        for (const TextValue& v : List(*colors, "\"colors\"", file)) {
            const std::vector<float> n = Numbers(v, 4, "\"colors\"", file);
            for (float c : n)
                if (c < 0.f || c > 255.f || c != std::floor(c))
                    throw BuildError(file, v.line, "\"colors\" are bytes from 0 to 255");
            g.colors.emplace_back(uint8_t(n[0]), uint8_t(n[1]), uint8_t(n[2]), uint8_t(n[3]));
        }
    if (const TextValue* triangles = source.Find("triangles"))
        for (const TextValue& v : List(*triangles, "\"triangles\"", file)) {
            if (v.kind != TextValue::Kind::Integer && v.kind != TextValue::Kind::Unsigned)
                throw BuildError(file, v.line, "\"triangles\" takes vertex indices");
            if (v.integer < 0 || v.integer > 65535)
                throw BuildError(file, v.line, "a vertex index lies from 0 to 65535");
            g.triangles.push_back(uint32_t(v.integer));
        }
    return g;
}

}  // namespace

void ApplyMeshSource(Object& object, const TextValue& source, const std::string& sourceFile) {
    Mesh& mesh = static_cast<Mesh&>(object);
    for (const auto& [name, value] : source.members)
        if (name != "shape" && name != "vertices" && name != "normals" && name != "uv" && name != "colors" &&
            name != "triangles")
            throw BuildError(sourceFile, value.line, "a mesh has no member \"" + name + "\"");
    Geometry g;
    if (const TextValue* shape = source.Find("shape")) {
        if (shape->kind != TextValue::Kind::String) throw BuildError(sourceFile, shape->line, "\"shape\" is a name");
        if (source.members.size() != 1)
            throw BuildError(sourceFile, source.line, "a mesh gives a \"shape\" or lists, not both");
        g = MakeShape(shape->text, *shape, sourceFile);
    } else {
        g = ReadLists(source, sourceFile);
    }
    const uint32_t n = uint32_t(g.vertices.size());
    mesh.Clear(false);
    mesh.SetVertices(g.vertices.data(), n);
    // The setters log their own refusals (a list of another length than the
    // vertices, an index past them); the builder fails on them.
    if (!g.normals.empty()) mesh.SetNormals(g.normals.data(), uint32_t(g.normals.size()));
    if (!g.uv.empty()) mesh.SetUv(0, g.uv.data(), uint32_t(g.uv.size()));
    if (!g.colors.empty()) mesh.SetColors32(g.colors.data(), uint32_t(g.colors.size()));
    mesh.SetSubMeshCount(1, true);
    mesh.SetTrianglesFromScript(g.triangles.data(), uint32_t(g.triangles.size()), 0, kPrimitiveTriangles);
    mesh.RecalculateBounds();
}
