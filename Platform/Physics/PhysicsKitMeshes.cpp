// Kit meshes over Bullet. Cooked data is our own format, in native byte
// order: a four-byte tag ("CVX1" or "TRI1"), the vertex count, the vertices
// (three floats each), the index count and the indices (32 bits each).
// Convex hulls are computed at cooking by btConvexHullComputer. A mesh lives
// on until its last shape is gone, even after its release.
#include "Platform/Physics/PhysicsKitMeshes.h"

#include "Platform/Physics/PhysicsKitInternal.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/Gimpact/btGImpactCollisionAlgorithm.h>
#include <BulletCollision/Gimpact/btGImpactShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace {

constexpr uint32_t kConvexTag = 0x31585643;    // "CVX1"
constexpr uint32_t kTriangleTag = 0x31495254;  // "TRI1"
// More than this many vertices or indices is not ours (or corrupt).
constexpr uint32_t kMaxCount = 1u << 24;

int g_Live = 0;

template <class Mesh>
struct Counted : Mesh {
    bool released = false;
};

NxVec3 Point(const void* points, uint32_t stride, uint32_t i) {
    const float* p = reinterpret_cast<const float*>(static_cast<const uint8_t*>(points) + size_t(i) * stride);
    return NxVec3{p[0], p[1], p[2]};
}

uint32_t Index(const void* triangles, uint32_t stride, bool sixteen, uint32_t triangle, int corner) {
    const uint8_t* t = static_cast<const uint8_t*>(triangles) + size_t(triangle) * stride;
    if (sixteen) {
        uint16_t v;
        std::memcpy(&v, t + corner * 2, 2);
        return v;
    }
    uint32_t v;
    std::memcpy(&v, t + corner * 4, 4);
    return v;
}

void Write(NxStream& stream, uint32_t tag, const std::vector<NxVec3>& vertices, const std::vector<uint32_t>& indices) {
    stream.storeDword(tag);
    stream.storeDword(uint32_t(vertices.size()));
    for (const NxVec3& v : vertices) stream.storeFloat(v.x).storeFloat(v.y).storeFloat(v.z);
    stream.storeDword(uint32_t(indices.size()));
    for (uint32_t i : indices) stream.storeDword(i);
}

bool Read(const NxStream& stream, uint32_t tag, std::vector<NxVec3>& vertices, std::vector<uint32_t>& indices) {
    if (stream.readDword() != tag) return false;
    const uint32_t vertexCount = stream.readDword();
    if (vertexCount > kMaxCount) return false;
    vertices.resize(vertexCount);
    for (NxVec3& v : vertices) v.x = stream.readFloat(), v.y = stream.readFloat(), v.z = stream.readFloat();
    const uint32_t indexCount = stream.readDword();
    if (indexCount > kMaxCount || indexCount % 3 != 0) return false;
    indices.resize(indexCount);
    for (uint32_t& i : indices) {
        i = stream.readDword();
        if (i >= vertexCount) return false;
    }
    return true;
}

bool FiniteAll(const std::vector<NxVec3>& vertices) {
    for (const NxVec3& v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    return true;
}

// Bullet meshes keep pointers into the kit mesh and the arrays built here;
// the holder is a base so that it outlives the Bullet shape.
struct ArrayHolder {
    std::vector<int> indices;
    std::vector<btScalar> points;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    ArrayHolder(const std::vector<NxVec3>& vertices, const std::vector<uint32_t>& triangles) {
        indices.assign(triangles.begin(), triangles.end());
        for (const NxVec3& v : vertices) points.insert(points.end(), {v.x, v.y, v.z});
        array = std::make_unique<btTriangleIndexVertexArray>(int(triangles.size() / 3), indices.data(),
                                                             int(3 * sizeof(int)), int(vertices.size()),
                                                             points.data(), int(3 * sizeof(btScalar)));
    }
};

struct StaticMeshShape : ArrayHolder, btBvhTriangleMeshShape {
    explicit StaticMeshShape(const NxTriangleMesh& mesh)
        : ArrayHolder(mesh.vertices, mesh.triangles), btBvhTriangleMeshShape(array.get(), true) {}
};

struct MovingMeshShape : ArrayHolder, btGImpactMeshShape {
    explicit MovingMeshShape(const NxTriangleMesh& mesh)
        : ArrayHolder(mesh.vertices, mesh.triangles), btGImpactMeshShape(array.get()) {
        updateBound();
    }
};

struct FieldHolder {
    std::vector<float> data;  // Bullet's order: x (rows) fastest
    std::unique_ptr<btHeightfieldTerrainShape> field;
};

// Bullet centres a height field on its bounds; the compound puts sample
// (0, 0) at the shape's origin.
struct HeightFieldShape : FieldHolder, btCompoundShape {
    explicit HeightFieldShape(const NxHeightField& hf, const NxVec3& scale) : btCompoundShape(false) {
        data.resize(hf.heights.size());
        float low = 0, high = 0;
        for (uint32_t r = 0; r < hf.nbRows; ++r)
            for (uint32_t c = 0; c < hf.nbColumns; ++c) {
                const float h = hf.getHeight(r, c);
                data[size_t(c) * hf.nbRows + r] = h;
                low = std::min(low, h), high = std::max(high, h);
            }
        field = std::make_unique<btHeightfieldTerrainShape>(int(hf.nbRows), int(hf.nbColumns), data.data(), btScalar(1),
                                                            btScalar(low), btScalar(high), 1, PHY_FLOAT, false);
        field->setLocalScaling(btVector3(scale.x, scale.y, scale.z));
        const btVector3 centre((hf.nbRows - 1) * 0.5f * scale.x, (low + high) * 0.5f * scale.y,
                               (hf.nbColumns - 1) * 0.5f * scale.z);
        btTransform offset;
        offset.setIdentity();
        offset.setOrigin(centre);
        addChildShape(offset, field.get());
    }
};

}  // namespace

bool NxCookConvexMesh(const NxConvexMeshDesc& desc, NxStream& stream) {
    if (desc.numVertices < 4 || !desc.points || desc.pointStrideBytes < 12) return false;
    std::vector<float> points;
    points.reserve(size_t(desc.numVertices) * 3);
    for (uint32_t i = 0; i < desc.numVertices; ++i) {
        const NxVec3 p = Point(desc.points, desc.pointStrideBytes, i);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
        points.insert(points.end(), {p.x, p.y, p.z});
    }
    btConvexHullComputer hull;
    hull.compute(points.data(), int(3 * sizeof(float)), int(desc.numVertices), 0, 0);
    if (hull.vertices.size() < 4) return false;
    std::vector<NxVec3> vertices;
    for (int i = 0; i < hull.vertices.size(); ++i)
        vertices.push_back(NxVec3{float(hull.vertices[i].x()), float(hull.vertices[i].y()), float(hull.vertices[i].z())});
    std::vector<uint32_t> triangles;
    for (int f = 0; f < hull.faces.size(); ++f) {
        // Faces are fans of their edge loop.
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const int a = first->getSourceVertex();
        const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace();
        for (int b = e->getSourceVertex(), c = e->getTargetVertex(); c != a;) {
            triangles.insert(triangles.end(), {uint32_t(a), uint32_t(b), uint32_t(c)});
            e = e->getNextEdgeOfFace();
            b = e->getSourceVertex(), c = e->getTargetVertex();
        }
    }
    Write(stream, kConvexTag, vertices, triangles);
    return true;
}

bool NxCookTriangleMesh(const NxTriangleMeshDesc& desc, NxStream& stream) {
    if (desc.numVertices == 0 || desc.numTriangles == 0 || !desc.points || !desc.triangles ||
        desc.pointStrideBytes < 12)
        return false;
    const bool sixteen = (desc.flags & NX_MF_16_BIT_INDICES) != 0;
    if (desc.triangleStrideBytes < (sixteen ? 6u : 12u)) return false;
    std::vector<NxVec3> vertices(desc.numVertices);
    for (uint32_t i = 0; i < desc.numVertices; ++i) vertices[i] = Point(desc.points, desc.pointStrideBytes, i);
    if (!FiniteAll(vertices)) return false;
    std::vector<uint32_t> triangles;
    triangles.reserve(size_t(desc.numTriangles) * 3);
    const bool flip = (desc.flags & NX_MF_FLIPNORMALS) != 0;
    for (uint32_t t = 0; t < desc.numTriangles; ++t) {
        uint32_t i[3];
        for (int c = 0; c < 3; ++c) {
            i[c] = Index(desc.triangles, desc.triangleStrideBytes, sixteen, t, c);
            if (i[c] >= desc.numVertices) return false;
        }
        if (flip) std::swap(i[1], i[2]);
        triangles.insert(triangles.end(), {i[0], i[1], i[2]});
    }
    Write(stream, kTriangleTag, vertices, triangles);
    return true;
}

NxConvexMesh* NxCreateConvexMesh(NxPhysicsSDK&, const NxStream& stream) {
    auto mesh = std::make_unique<Counted<NxConvexMesh>>();
    if (!Read(stream, kConvexTag, mesh->vertices, mesh->triangles) || mesh->vertices.size() < 4 ||
        !FiniteAll(mesh->vertices))
        return nullptr;
    ++g_Live;
    return mesh.release();
}

NxTriangleMesh* NxCreateTriangleMesh(NxPhysicsSDK&, const NxStream& stream) {
    auto mesh = std::make_unique<Counted<NxTriangleMesh>>();
    if (!Read(stream, kTriangleTag, mesh->vertices, mesh->triangles) || mesh->triangles.empty() ||
        !FiniteAll(mesh->vertices))
        return nullptr;
    ++g_Live;
    return mesh.release();
}

bool NxHeightField::loadFromDesc(const NxHeightFieldDesc& desc) {
    if (!desc.isValid() || uint64_t(desc.nbRows) * desc.nbColumns > kMaxCount) return false;
    nbRows = desc.nbRows, nbColumns = desc.nbColumns, thickness = desc.thickness;
    heights.resize(size_t(desc.nbRows) * desc.nbColumns);
    for (size_t i = 0; i < heights.size(); ++i) {
        NxHeightFieldSample sample;
        std::memcpy(&sample, static_cast<const uint8_t*>(desc.samples) + i * desc.sampleStride, sizeof sample);
        heights[i] = float(sample.height);
    }
    return true;
}

NxHeightField* NxCreateHeightField(NxPhysicsSDK&, const NxHeightFieldDesc& desc) {
    auto field = std::make_unique<Counted<NxHeightField>>();
    if (!field->loadFromDesc(desc)) return nullptr;
    ++g_Live;
    return field.release();
}

namespace {
template <class Mesh>
void Release(Mesh& mesh) {
    auto& counted = static_cast<Counted<Mesh>&>(mesh);
    if (counted.released) return;
    counted.released = true;
    if (counted.references == 0) {
        --g_Live;
        delete &counted;
    }
}
template <class Mesh>
void Unreference(Mesh* mesh) {
    auto* counted = static_cast<Counted<Mesh>*>(mesh);
    if (--counted->references == 0 && counted->released) {
        --g_Live;
        delete counted;
    }
}
}  // namespace

void NxReleaseConvexMesh(NxPhysicsSDK&, NxConvexMesh& mesh) { Release(mesh); }
void NxReleaseTriangleMesh(NxPhysicsSDK&, NxTriangleMesh& mesh) { Release(mesh); }
void NxReleaseHeightField(NxPhysicsSDK&, NxHeightField& field) { Release(field); }
int NxKitLiveMeshCount() { return g_Live; }

btCollisionShape* NxKitBuildMeshShape(const NxShapeDesc& desc, bool moving, btCollisionDispatcher* dispatcher) {
    switch (desc.type) {
        case NX_SHAPE_CONVEX: {
            const auto* mesh = static_cast<const NxConvexMesh*>(desc.meshData);
            auto* hull = new btConvexHullShape();
            for (const NxVec3& v : mesh->vertices) hull->addPoint(btVector3(v.x, v.y, v.z), false);
            hull->recalcLocalAabb();
            return hull;
        }
        case NX_SHAPE_MESH: {
            const auto* mesh = static_cast<const NxTriangleMesh*>(desc.meshData);
            if (!moving) return new StaticMeshShape(*mesh);
            if (dispatcher) btGImpactCollisionAlgorithm::registerAlgorithm(dispatcher);
            return new MovingMeshShape(*mesh);
        }
        case NX_SHAPE_HEIGHTFIELD: {
            const auto* field = static_cast<const NxHeightField*>(desc.meshData);
            return new HeightFieldShape(*field, desc.dimensions);
        }
        case NX_SHAPE_WHEEL: return new btEmptyShape();
        default: return nullptr;
    }
}

namespace {
std::set<NxShape*> g_Wheels;  // live wheel shapes, found by their parameters
std::map<const void*, NxShape*> g_WheelOfParameters;
}  // namespace

void* NxKitRetainMeshShape(NxShapeType type, void* mesh) {
    if (!mesh) return nullptr;
    switch (type) {
        case NX_SHAPE_CONVEX: ++static_cast<NxConvexMesh*>(mesh)->references; break;
        case NX_SHAPE_MESH: ++static_cast<NxTriangleMesh*>(mesh)->references; break;
        case NX_SHAPE_HEIGHTFIELD: ++static_cast<NxHeightField*>(mesh)->references; break;
        case NX_SHAPE_WHEEL: return new NxWheelParameters(*static_cast<const NxWheelParameters*>(mesh));
        default: break;
    }
    return mesh;
}

bool NxKitWheelDescIsValid(const void* data) {
    const auto* w = static_cast<const NxWheelParameters*>(data);
    return w && std::isfinite(w->radius) && w->radius > 0 && w->suspensionTravel >= 0 &&
           w->longitudalTireForceFunction.isValid() && w->lateralTireForceFunction.isValid() &&
           w->inverseWheelMass > 0 && std::isfinite(w->inverseWheelMass);
}

void NxKitReleaseMeshShape(NxShapeType type, void* mesh) {
    if (!mesh) return;
    switch (type) {
        case NX_SHAPE_CONVEX: Unreference(static_cast<NxConvexMesh*>(mesh)); break;
        case NX_SHAPE_MESH: Unreference(static_cast<NxTriangleMesh*>(mesh)); break;
        case NX_SHAPE_HEIGHTFIELD: Unreference(static_cast<NxHeightField*>(mesh)); break;
        case NX_SHAPE_WHEEL: {
            auto it = g_WheelOfParameters.find(mesh);
            if (it != g_WheelOfParameters.end()) g_Wheels.erase(it->second), g_WheelOfParameters.erase(it);
            delete static_cast<NxWheelParameters*>(mesh);
            break;
        }
        default: break;
    }
}

void NxKitMeshHitUV(const void* data, uint32_t face, const NxMat34& pose, const NxVec3& point, float& u, float& v) {
    const auto* mesh = static_cast<const NxTriangleMesh*>(data);
    u = v = 0;
    if (!mesh || face >= mesh->getNbTriangles()) return;
    auto world = [&](uint32_t i) {
        const NxVec3& p = mesh->vertices[mesh->triangles[size_t(face) * 3 + i]];
        const float* r0 = pose.M.m[0];
        const float* r1 = pose.M.m[1];
        const float* r2 = pose.M.m[2];
        return btVector3(r0[0] * p.x + r0[1] * p.y + r0[2] * p.z + pose.t.x,
                         r1[0] * p.x + r1[1] * p.y + r1[2] * p.z + pose.t.y,
                         r2[0] * p.x + r2[1] * p.y + r2[2] * p.z + pose.t.z);
    };
    const btVector3 a = world(0), e1 = world(1) - a, e2 = world(2) - a, d = btVector3(point.x, point.y, point.z) - a;
    const float d11 = e1.dot(e1), d12 = e1.dot(e2), d22 = e2.dot(e2), d1 = d.dot(e1), d2 = d.dot(e2);
    const float det = d11 * d22 - d12 * d12;
    if (std::fabs(det) < 1e-20f) return;
    u = (d22 * d1 - d12 * d2) / det;
    v = (d11 * d2 - d12 * d1) / det;
}

// ---------------------------------------------------------------- wheels

float NxTireFunctionDesc::hermiteEval(float slip) const {
    const float s = std::fabs(slip);
    float value;
    if (s <= extremumSlip) {
        // Rises smoothly from 0 to the extremum.
        const float t = extremumSlip > 0 ? s / extremumSlip : 1;
        value = extremumValue * t * (2 - t);
    } else if (s < asymptoteSlip) {
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        const float h = t * t * (3 - 2 * t);
        value = extremumValue + (asymptoteValue - extremumValue) * h;
    } else {
        value = asymptoteValue;
    }
    return (slip < 0 ? -value : value) * stiffnessFactor;
}

void NxKitShapeCreated(NxShape& shape) {
    if (shape.getType() != NX_SHAPE_WHEEL || !shape.getMeshData()) return;
    g_Wheels.insert(&shape);
    g_WheelOfParameters[shape.getMeshData()] = &shape;
}

NxWheelParameters* NxGetWheel(NxShape& shape) {
    if (shape.getType() != NX_SHAPE_WHEEL) return nullptr;
    return static_cast<NxWheelParameters*>(shape.getMeshData());
}
void NxWheelSetRadius(NxShape& shape, float radius) {
    if (auto* w = NxGetWheel(shape)) w->radius = radius;
}
void NxWheelSetSuspensionTravel(NxShape& shape, float travel) {
    if (auto* w = NxGetWheel(shape)) w->suspensionTravel = travel;
}
void NxWheelSetSuspension(NxShape& shape, const NxSpringDesc& spring) {
    if (auto* w = NxGetWheel(shape)) w->suspension = spring;
}
void NxWheelSetLongitudalTireForceFunction(NxShape& shape, const NxTireFunctionDesc& curve) {
    if (auto* w = NxGetWheel(shape)) w->longitudalTireForceFunction = curve;
}
void NxWheelSetLateralTireForceFunction(NxShape& shape, const NxTireFunctionDesc& curve) {
    if (auto* w = NxGetWheel(shape)) w->lateralTireForceFunction = curve;
}
void NxWheelSetInverseWheelMass(NxShape& shape, float inverseMass) {
    if (auto* w = NxGetWheel(shape)) w->inverseWheelMass = inverseMass;
}

namespace {
NxVec3 Column(const NxMat34& m, int c) { return NxVec3{m.M.m[0][c], m.M.m[1][c], m.M.m[2][c]}; }
float Dot(const NxVec3& a, const NxVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
NxVec3 Cross(const NxVec3& a, const NxVec3& b) {
    return NxVec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
NxVec3 Scale(const NxVec3& a, float s) { return NxVec3{a.x * s, a.y * s, a.z * s}; }
NxVec3 Add(const NxVec3& a, const NxVec3& b) { return NxVec3{a.x + b.x, a.y + b.y, a.z + b.z}; }
NxVec3 Sub(const NxVec3& a, const NxVec3& b) { return NxVec3{a.x - b.x, a.y - b.y, a.z - b.z}; }

struct SkipActor : NxUserRaycastReport {
    NxActor* own = nullptr;
    NxRaycastHit best;
    bool found = false;
    bool onHit(const NxRaycastHit& hit) override {
        if (&hit.shape->getActor() == own || (hit.shape->getFlags() & NX_TRIGGER_ENABLE)) return true;
        if (!found || hit.distance < best.distance) best = hit, found = true;
        return true;
    }
};
}  // namespace

void NxKitStepWheels(NxScene& scene, float dt) {
    for (NxShape* shape : g_Wheels) {
        NxActor& actor = shape->getActor();
        if (&actor.getScene() != &scene || !actor.isDynamic() || actor.readBodyFlag(NX_BF_KINEMATIC) ||
            actor.isSleeping())
            continue;
        NxWheelParameters& w = *static_cast<NxWheelParameters*>(shape->getMeshData());
        const NxMat34 pose = shape->getGlobalPose();
        const NxVec3 down = Scale(Column(pose, 1), -1);
        const float reach = w.suspensionTravel + w.radius;
        SkipActor report;
        report.own = &actor;
        scene.raycastAllShapes(NxRay{pose.t, down}, report, NX_ALL_SHAPES, 0xFFFFFFFFu, reach, 0, nullptr);
        w.touching = report.found;
        if (!report.found) {
            w.compression = 0;
            continue;
        }
        const float compression = std::min(w.suspensionTravel, reach - report.best.distance);
        const float speed = (compression - w.compression) / dt;
        w.compression = compression;
        const float load = std::max(0.0f, w.suspension.spring * (compression - w.suspension.targetValue * w.suspensionTravel) +
                                              w.suspension.damper * speed);
        const NxVec3 normal = report.best.worldNormal;
        // Velocity of the body at the contact point.
        const NxVec3 arm = Sub(report.best.worldImpact, actor.getGlobalPosition());
        const NxVec3 velocity = Add(actor.getLinearVelocity(), Cross(actor.getAngularVelocity(), arm));
        const NxVec3 forward = Column(pose, 2), side = Column(pose, 0);
        const float vf = Dot(velocity, forward), vs = Dot(velocity, side);
        // The axle turns with the ground unless driven or braked.
        w.axleSpeed += (w.motorTorque * w.inverseWheelMass * dt) / std::max(w.radius, 1e-5f);
        if (w.brakeTorque > 0) w.axleSpeed = 0;
        else if (w.motorTorque == 0) w.axleSpeed = vf / std::max(w.radius, 1e-5f);
        const float denominator = std::max(std::fabs(vf), 1.0f);
        const float longitudinalSlip = (w.axleSpeed * w.radius - vf) / denominator;
        const float lateralSlip = -vs / denominator;
        // Tyre forces in newtons from the curves, held within twice the load.
        const float limit = 2 * load;
        const float ff = std::clamp(w.longitudalTireForceFunction.hermiteEval(longitudinalSlip), -limit, limit);
        const float fs = std::clamp(w.lateralTireForceFunction.hermiteEval(lateralSlip), -limit, limit);
        const NxVec3 force = Add(Add(Scale(normal, load), Scale(forward, ff)), Scale(side, fs));
        actor.addForce(force, NX_FORCE, true);
        actor.addTorque(Cross(arm, force), NX_FORCE, true);
    }
}

// ---------------------------------------------------------------- controllers

namespace {

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    NxActor* own;
    uint32_t groups;
    NxShape* shape = nullptr;
    SweepCallback(const btVector3& from, const btVector3& to, NxActor* self, uint32_t activeGroups)
        : ClosestConvexResultCallback(from, to), own(self), groups(activeGroups) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;  // triggers
        if (NxKitActorOf(object) == own) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        NxShape* s = NxKitShapeOf(result.m_hitCollisionObject,
                                  result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0);
        if (s && !((groups >> s->getGroup()) & 1u)) return m_closestHitFraction;
        const btScalar f = ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
        shape = s;
        return f;
    }
};

btVector3 Bt(const NxExtendedVec3& v) { return btVector3(btScalar(v.x), btScalar(v.y), btScalar(v.z)); }

}  // namespace

bool NxController::setPosition(const NxExtendedVec3& position) {
    m_Position = position;
    if (m_Actor) m_Actor->setGlobalPosition(NxVec3{float(position.x), float(position.y), float(position.z)});
    return true;
}

bool NxController::setRadius(float radius) {
    if (!(radius > 0)) return false;
    m_Desc.radius = radius;
    if (m_Actor && m_Actor->getNbShapes()) m_Actor->getShapes()[0]->setRadius(radius);
    return true;
}

bool NxController::setHeight(float height) {
    if (!(height > 0)) return false;
    m_Desc.height = height;
    if (m_Actor && m_Actor->getNbShapes()) m_Actor->getShapes()[0]->setHeight(height);
    return true;
}

void NxController::move(const NxVec3& displacement, uint32_t activeGroups, float minDistance, uint32_t& collisionFlags,
                        float, const void*) {
    collisionFlags = 0;
    const btVector3 original(displacement.x, displacement.y, displacement.z);
    btVector3 position = Bt(m_Position);
    const float skin = m_Desc.skinWidth;
    btCollisionWorld* world = m_Scene ? NxKitWorld(*m_Scene) : nullptr;
    if (!world || !m_Collision) {
        setPosition(NxExtendedVec3{position.x() + original.x(), position.y() + original.y(), position.z() + original.z()});
        return;
    }
    // The swept capsule carries the skin around it.
    btCapsuleShape capsule(m_Desc.radius + skin * 0.5f, m_Desc.height);
    std::vector<NxControllerShapeHit> hits;
    // Collide and slide from `at` along `motion`: up to four sweeps, each
    // stopping short by the skin and going on along the surface met. The
    // flags and hits gather, one hit per shape in the order the shapes are
    // first met; `steep` tells whether the last surface met was steeper than
    // the slope limit. A slope too steep to walk on is slid along like any
    // surface, so a move pressing down on it slides down it, but it never
    // lifts the controller: the part of the slide that would climb it is
    // dropped, leaving the part across it. A level slide (the side way of a
    // step) meets a surface facing down as an upright wall, so that it
    // cannot press the controller down.
    auto slide = [&](btVector3 at, btVector3 motion, uint32_t& flags, bool& steep, bool level = false) {
        steep = false;
        for (int iteration = 0; iteration < 4; ++iteration) {
            const float length = motion.length();
            if (length <= std::max(minDistance, 1e-6f)) break;
            btTransform from, to;
            from.setIdentity(), to.setIdentity();
            from.setOrigin(at);
            to.setOrigin(at + motion);
            SweepCallback sweep(from.getOrigin(), to.getOrigin(), m_Actor, activeGroups);
            world->convexSweepTest(&capsule, from, to, sweep, 0);
            if (!sweep.hasHit()) {
                at += motion;
                break;
            }
            const btVector3 direction = motion / length;
            const float travel = std::max(0.0f, sweep.m_closestHitFraction * length - skin * 0.5f);
            at += direction * travel;
            btVector3 normal = sweep.m_hitNormalWorld;
            if (normal.length2() > 0) normal.normalize();
            steep = !(normal.y() >= m_Desc.slopeLimit && normal.y() > 0);
            if (!steep) flags |= NXCC_COLLISION_DOWN;
            else if (normal.y() < -0.5f) flags |= NXCC_COLLISION_UP;
            else flags |= NXCC_COLLISION_SIDES;
            if (sweep.shape) {
                NxControllerShapeHit hit;
                hit.controller = this;
                hit.shape = sweep.shape;
                hit.worldPos = NxExtendedVec3{sweep.m_hitPointWorld.x(), sweep.m_hitPointWorld.y(), sweep.m_hitPointWorld.z()};
                hit.worldNormal = NxVec3{normal.x(), normal.y(), normal.z()};
                const btVector3 d = original.length2() > 0 ? original.normalized() : btVector3(0, 0, 0);
                hit.dir = NxVec3{d.x(), d.y(), d.z()};
                hit.length = original.length();
                const bool met = std::any_of(hits.begin(), hits.end(),
                                             [&](const NxControllerShapeHit& h) { return h.shape == hit.shape; });
                if (!met) hits.push_back(hit);
            }
            btVector3 along = normal;
            if (level && normal.y() < 0) {
                along.setY(0);
                along = along.length2() > 1e-12f ? along.normalized() : btVector3(0, 0, 0);
            }
            btVector3 rest = direction * (length - travel);
            rest -= along * rest.dot(along);
            if (steep && normal.y() > 0 && rest.y() > 0) {
                // Up the slope within its plane: what is left goes across it.
                btVector3 uphill = btVector3(0, 1, 0) - normal * normal.y();
                if (uphill.length2() > 1e-12f) rest -= uphill.normalized() * rest.dot(uphill.normalized());
            }
            // A wall met at a standstill ends the move.
            if (rest.length2() < 1e-12f) break;
            motion = rest;
        }
        return at;
    };

    bool steep = false;
    const btVector3 side(original.x(), 0, original.z());
    btVector3 end;
    uint32_t flags = 0;
    if (m_Desc.stepOffset > 0 && side.length2() > 1e-12f) {
        // Steps: rise by the step offset (and the move's own rise), go the
        // side way, then come down by what was climbed (and the move's own
        // fall). Landing on a surface steeper than the slope limit after
        // climbing undoes the step and the move slides as it is.
        const float rise = std::max(0.0f, float(original.y()));
        const float fall = std::max(0.0f, float(-original.y()));
        btVector3 at = slide(position, btVector3(0, rise + m_Desc.stepOffset, 0), flags, steep);
        const float climbed = std::max(0.0f, float(at.y() - position.y()) - rise);
        at = slide(at, side, flags, steep, true);
        at = slide(at, btVector3(0, -(climbed + fall), 0), flags, steep);
        const bool landedSteep = steep && climbed > 0 && at.y() > position.y() + 1e-4f;
        if (!landedSteep) {
            end = at;
        } else {
            hits.clear();
            flags = 0;
            end = slide(position, original, flags, steep);
        }
    } else {
        end = slide(position, original, flags, steep);
    }
    collisionFlags = flags;
    setPosition(NxExtendedVec3{end.x(), end.y(), end.z()});
    if (m_Desc.callback)
        for (const NxControllerShapeHit& hit : hits) m_Desc.callback->onShapeHit(hit);
}

NxControllerManager::~NxControllerManager() {
    while (!m_Controllers.empty()) releaseController(*m_Controllers.back());
}

NxController* NxControllerManager::createController(NxScene* scene, const NxCapsuleControllerDesc& desc) {
    if (!scene || !desc.isValid()) return nullptr;
    NxCapsuleShapeDesc shape;
    shape.radius = desc.radius;
    shape.height = desc.height;
    shape.userData = desc.userData;
    NxBodyDesc body;
    body.flags = NX_BF_KINEMATIC;
    NxActorDesc actorDesc;
    actorDesc.globalPose.t = NxVec3{float(desc.position.x), float(desc.position.y), float(desc.position.z)};
    actorDesc.body = &body;
    actorDesc.shapes.push_back(&shape);
    NxActor* actor = scene->createActor(actorDesc);
    if (!actor) return nullptr;
    auto* controller = new NxController;
    controller->m_Scene = scene;
    controller->m_Actor = actor;
    controller->m_Desc = desc;
    controller->m_Position = desc.position;
    m_Controllers.push_back(controller);
    return controller;
}

void NxControllerManager::releaseController(NxController& controller) {
    auto it = std::find(m_Controllers.begin(), m_Controllers.end(), &controller);
    if (it == m_Controllers.end()) return;
    m_Controllers.erase(it);
    if (controller.m_Scene && controller.m_Actor) controller.m_Scene->releaseActor(*controller.m_Actor);
    delete &controller;
}

NxControllerManager* NxCreateControllerManager(NxUserAllocator*) { return new NxControllerManager; }
void NxReleaseControllerManager(NxControllerManager* manager) { delete manager; }
