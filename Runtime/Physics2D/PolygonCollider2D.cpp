#include "Runtime/Physics2D/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "Platform/Tess/Tess.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/SpriteOutline.h"
#include "Runtime/Graphics/SpriteRenderer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Physics2D/Box2DAdapter.h"

void MakeRegularPolygon(int count, Polygon2D& polygon, float radiusX, float radiusY, float centreX, float centreY) {
    Polygon2D::Path path;
    float theta = 0;
    for (int i = 0; i < count; ++i) {
        path.push_back(Vector2f(std::sin(theta) * radiusX + centreX, std::cos(theta) * radiusY + centreY));
        theta += 6.2831855f / float(count);
    }
    polygon.SetPathCount(1);
    polygon.SetPath(0, path);
}

PolygonColliderBase2D::PolygonColliderBase2D(MemoryLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {}

template <class TransferFunction>
void PolygonColliderBase2D::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
}

ORVAN_DEFINE_TRANSFER(PolygonColliderBase2D)
ORVAN_INSTANTIATE_TRANSFER(PolygonColliderBase2D)

void PolygonColliderBase2D::Create(Rigidbody2D* ignore) {
    if (!IsActive()) return;
    const Polygon2D& polygon = GetPolygon();
    if (polygon.GetPathCount() == 0 || polygon.GetPath(0).size() < 3) return;
    Matrix4x4f s;
    b2Body* body = ComputeBodyAndShapeMatrix(ignore, s);
    std::vector<b2PolygonShape> pieces;
    DecomposePolygon(pieces, s);
    if (pieces.empty()) return;
    std::vector<const b2Shape*> shapes;
    shapes.reserve(pieces.size());
    for (const b2PolygonShape& piece : pieces) shapes.push_back(&piece);
    b2FixtureDef def;
    def.shape = shapes.front();
    CreateFixtures(def, body, shapes.data(), int(shapes.size()));
}

void PolygonColliderBase2D::DecomposePolygon(std::vector<b2PolygonShape>& shapes, const Matrix4x4f& s) const {
    const Polygon2D& polygon = GetPolygon();
    TESStesselator* tess = tessNewTess(nullptr);
    if (!tess) return;
    int contours = 0;
    std::vector<Vector2f> mapped;
    for (int p = 0; p < polygon.GetPathCount(); ++p) {
        const Polygon2D::Path& path = polygon.GetPath(p);
        if (path.size() < 3) continue;
        mapped.clear();
        bool usable = true;
        for (const Vector2f& point : path) {
            const float x = s.Get(0, 0) * point.x + s.Get(0, 1) * point.y + s.Get(0, 3);
            const float y = s.Get(1, 0) * point.x + s.Get(1, 1) * point.y + s.Get(1, 3);
            const float z = s.Get(2, 0) * point.x + s.Get(2, 1) * point.y + s.Get(2, 3);
            if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || x * x + y * y + z * z > 1e12f) {
                usable = false;
                break;
            }
            if (!mapped.empty()) {
                const float dx = x - mapped.back().x, dy = y - mapped.back().y;
                if (dx * dx + dy * dy <= 2.5e-05f) continue;
            }
            mapped.push_back(Vector2f(x, y));
        }
        if (!usable) mapped.clear();
        tessAddContour(tess, 2, mapped.data(), 8, int(mapped.size()));
        ++contours;
    }
    if (contours > 0) {
        tessTesselate(tess, TESS_WINDING_ODD, TESS_POLYGONS, b2_maxPolygonVertices, 2, nullptr);
        const int* elements = tessGetElements(tess);
        const float* vertices = tessGetVertices(tess);
        const int count = tessGetElementCount(tess);
        shapes.reserve(size_t(count));
        for (int k = 0; k < count; ++k) {
            Vector2f piece[b2_maxPolygonVertices];
            int n = 0;
            for (int l = 0; l < b2_maxPolygonVertices; ++l) {
                const int index = elements[k * b2_maxPolygonVertices + l];
                if (index == TESS_UNDEF) break;
                const Vector2f v(vertices[2 * index], vertices[2 * index + 1]);
                if (n > 0) {
                    const float dx = v.x - piece[n - 1].x, dy = v.y - piece[n - 1].y;
                    if (dx * dx + dy * dy <= 2.5e-05f) continue;
                }
                piece[n++] = v;
            }
            // Only points the validity test kept reach the library.
            if (n < 3 || !IsValidPolygonShape(piece, n)) continue;
            b2Vec2 points[b2_maxPolygonVertices];
            for (int i = 0; i < n; ++i) points[i].Set(piece[i].x, piece[i].y);
            b2PolygonShape shape;
            shape.Set(points, n);
            shape.m_radius = GetPhysics2DTuning().polygonRadius;
            shapes.push_back(shape);
        }
    }
    tessDeleteTess(tess);
}

ORVAN_DEFINE_OBJECT_PRODUCE(PolygonColliderBase2D)

PolygonCollider2D::PolygonCollider2D(MemoryLabel label, ObjectCreationMode mode) : PolygonColliderBase2D(label, mode) {
    MakeRegularPolygon(5, m_Poly, 1, 1, 0, 0);
}

template <class TransferFunction>
void PolygonCollider2D::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Poly, "m_Poly");
}

ORVAN_DEFINE_TRANSFER(PolygonCollider2D)
ORVAN_INSTANTIATE_TRANSFER(PolygonCollider2D)

void PolygonCollider2D::Reset() {
    Super::Reset();
    MakeRegularPolygon(5, m_Poly, 1, 1, 0, 0);
}

// The outline of the sprite the object's sprite renderer (that class exactly)
// shows: false without one or when tracing gives no path.
static bool GenerateFromSpriteRenderer(Orvan::GameObject& gameObject, Polygon2D& polygon) {
    for (int i = 0; i < gameObject.GetComponentCount(); ++i) {
        if (gameObject.GetComponentClassIDAtIndex(i) != kClassSpriteRenderer)
            continue;
        auto* renderer = static_cast<SpriteRenderer*>(gameObject.GetComponentAtIndex(i));
        Sprite* sprite = renderer ? renderer->GetSprite().Get() : nullptr;
        if (!sprite)
            return false;
        SpriteOutlineInput input;
        input.texture = sprite->GetRenderData().texture.Get();
        input.rect = sprite->GetRect();
        input.offset = sprite->GetOffset();
        input.pixelsToUnits = sprite->GetPixelsToUnits();
        input.extrude = sprite->GetExtrude();
        Polygon2D outline;
        outline.GenerateFrom(input, Vector2f(0.f, 0.f), 200, true, 0.25f);
        if (outline.GetPathCount() == 0)
            return false;
        polygon = outline;
        return true;
    }
    return false;
}

void PolygonCollider2D::ResetToDefaults() {
    Super::ResetToDefaults();
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject && GenerateFromSpriteRenderer(*gameObject, m_Poly))
        return;
    AABB bounds;
    if (gameObject && GetLocalBoundsOfRendererOrMesh(*gameObject, bounds)) {
        float radius = std::max(bounds.extent.x, bounds.extent.y);
        if (!(radius > 0)) radius = 1;
        MakeRegularPolygon(5, m_Poly, radius, radius, bounds.center.x, bounds.center.y);
    } else {
        MakeRegularPolygon(5, m_Poly, 1, 1, 0, 0);
    }
}

ORVAN_DEFINE_OBJECT_PRODUCE(PolygonCollider2D)
