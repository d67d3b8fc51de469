#include "Platform/Physics/PhysicsKitCloth.h"

#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "Platform/Physics/PhysicsKitInternal.h"

// Cloth over Bullet soft bodies. Adaptations, as this kit does them:
// - particles are soft-body nodes joined by the mesh's edges; bending adds
//   second-neighbour links; pressure is the soft body's pressure term;
// - tearing is our own: after a step a link stretched beyond the tear factor
//   splits its first node along the plane across the link, while the
//   receive buffers have room (at most kNxClothMaxVertices vertices);
// - an attachment pins the particles inside the shape's world bounds to the
//   shape's actor (they follow it; the actor does not feel the cloth);
// - skinned targets hold each particle within its maxDistance of its target;
// - self collision is kept as a flag only.

struct NxClothImpl {
    NxCloth pub;
    NxScene* scene = nullptr;
    NxClothMesh* mesh = nullptr;
    std::unique_ptr<btSoftBody> body;
    btSoftBody::Material* bendingMaterial = nullptr;
    std::vector<btVector3> rest;  // rest position of every node
    NxClothDesc desc;
    NxMeshData data;
    bool sleeping = false;
    bool inWorld = false;
    float wakeCounter = 0;
    struct Attachment {
        int node;
        NxActor* actor;
        NxMat34 actorPoseAtAttach;
        btVector3 local;
    };
    std::vector<Attachment> attachments;
    std::vector<btVector3> constrainPositions;
    std::vector<btVector3> constrainNormals;
    std::vector<float> maxDistances;
    std::vector<uint32_t> parents;  // per node: the node it was torn from (itself for mesh nodes)

    btSoftRigidDynamicsWorld* World() const { return static_cast<btSoftRigidDynamicsWorld*>(NxKitWorld(*scene)); }
    void UpdateActivation() {
        const bool active = !sleeping && !(desc.flags & NX_CLF_STATIC);
        body->setActivationState(active ? ACTIVE_TAG : DISABLE_SIMULATION);
    }
    void AddToWorld() {
        if (inWorld) return;
        World()->addSoftBody(body.get());
        inWorld = true;
    }
    void RemoveFromWorld() {
        if (!inWorld) return;
        World()->removeSoftBody(body.get());
        inWorld = false;
    }
    void ApplyMaterial() {
        btSoftBody::Material* m = body->m_materials[0];
        m->m_kLST = std::clamp(desc.stretchingStiffness, 0.0f, 1.0f);
        if (bendingMaterial) bendingMaterial->m_kLST = std::clamp(desc.bendingStiffness, 0.0f, 1.0f);
        body->m_cfg.kDP = (desc.flags & NX_CLF_DAMPING) ? std::clamp(desc.dampingCoefficient, 0.0f, 1.0f) : 0.0f;
        body->m_cfg.kDF = std::clamp(desc.friction, 0.0f, 1.0f);
        body->m_cfg.kPR = (desc.flags & NX_CLF_PRESSURE) ? desc.pressure : 0.0f;
        body->m_cfg.piterations = int(std::max<uint32_t>(desc.solverIterations, 1));
        body->getCollisionShape()->setMargin(std::max(desc.thickness, 1e-4f));
        body->updateLinkConstants();
    }
    void RebuildLinks();
    void SpreadMass() {
        body->updateArea();
        btScalar area = 0;
        for (int f = 0; f < body->m_faces.size(); ++f) area += body->m_faces[f].m_ra;
        body->setTotalMass(std::max(desc.density, 1e-6f) * std::max<btScalar>(area, 1e-6f), true);
    }
    void Tear();
    void WriteReceiveBuffers();
};

namespace {

btVector3 Bt(const NxVec3& v) { return btVector3(v.x, v.y, v.z); }
btTransform Bt(const NxMat34& m) {
    btMatrix3x3 basis(m.M.m[0][0], m.M.m[0][1], m.M.m[0][2], m.M.m[1][0], m.M.m[1][1], m.M.m[1][2], m.M.m[2][0],
                      m.M.m[2][1], m.M.m[2][2]);
    return btTransform(basis, Bt(m.t));
}

constexpr uint32_t kCookedTag = 0x434C5448;  // "CLTH"

std::map<NxScene*, std::vector<NxCloth*>>& Cloths() {
    static std::map<NxScene*, std::vector<NxCloth*>> cloths;
    return cloths;
}

int NodeIndex(const btSoftBody& body, const btSoftBody::Node* node) { return int(node - &body.m_nodes[0]); }

template <class T>
const T* At(const void* base, uint32_t stride, uint32_t i) {
    return reinterpret_cast<const T*>(static_cast<const char*>(base) + size_t(i) * stride);
}
template <class T>
T* At(void* base, uint32_t stride, uint32_t i) {
    return reinterpret_cast<T*>(static_cast<char*>(base) + size_t(i) * stride);
}

}  // namespace

bool NxClothDesc::isValid() const {
    if (!clothMesh) return false;
    if (!(thickness >= 0) || !(density > 0)) return false;
    if (!(stretchingStiffness > 0 && stretchingStiffness <= 1)) return false;
    if (bendingStiffness < 0 || bendingStiffness > 1) return false;
    if (dampingCoefficient < 0 || dampingCoefficient > 1) return false;
    if (friction < 0 || friction > 1) return false;
    if (pressure < 0) return false;
    if ((flags & NX_CLF_TEARABLE) && (!clothMesh->isTearable() || tearFactor <= 1)) return false;
    if (meshData.maxVertices > kNxClothMaxVertices) return false;
    return true;
}

bool NxCookClothMesh(const NxClothMeshDesc& desc, NxStream& stream) {
    if (!desc.points || !desc.triangles || desc.numVertices == 0 || desc.numTriangles == 0) return false;
    if (desc.numVertices > 65535 && (desc.flags & NX_CLOTH_MESH_16_BIT_INDICES)) return false;
    const bool small = (desc.flags & NX_CLOTH_MESH_16_BIT_INDICES) != 0;
    for (uint32_t t = 0; t < desc.numTriangles; ++t)
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t index = small ? At<uint16_t>(desc.triangles, desc.triangleStrideBytes, t)[k]
                                         : At<uint32_t>(desc.triangles, desc.triangleStrideBytes, t)[k];
            if (index >= desc.numVertices) return false;
        }
    stream.storeDword(kCookedTag).storeDword(desc.numVertices).storeDword(desc.numTriangles).storeDword(desc.flags);
    for (uint32_t i = 0; i < desc.numVertices; ++i) {
        const float* p = At<float>(desc.points, desc.pointStrideBytes, i);
        stream.storeFloat(p[0]).storeFloat(p[1]).storeFloat(p[2]);
    }
    for (uint32_t t = 0; t < desc.numTriangles; ++t)
        for (uint32_t k = 0; k < 3; ++k)
            stream.storeDword(small ? At<uint16_t>(desc.triangles, desc.triangleStrideBytes, t)[k]
                                    : At<uint32_t>(desc.triangles, desc.triangleStrideBytes, t)[k]);
    return true;
}

NxClothMesh* NxKitCreateClothMesh(NxPhysicsSDK&, const NxStream& stream) {
    if (stream.readDword() != kCookedTag) return nullptr;
    const uint32_t vertices = stream.readDword(), triangles = stream.readDword(), flags = stream.readDword();
    if (vertices == 0 || triangles == 0 || vertices > (1u << 24) || triangles > (1u << 24)) return nullptr;
    auto mesh = std::make_unique<NxClothMesh>();
    mesh->flags = flags;
    mesh->positions.resize(size_t(vertices) * 3);
    for (float& f : mesh->positions) f = stream.readFloat();
    mesh->indices.resize(size_t(triangles) * 3);
    for (uint32_t& i : mesh->indices) {
        i = stream.readDword();
        if (i >= vertices) return nullptr;
    }
    return mesh.release();
}

void NxKitReleaseClothMesh(NxPhysicsSDK&, NxClothMesh& mesh) {
    mesh.releaseRequested = true;
    if (mesh.references == 0) delete &mesh;
}

namespace {
void (*s_ClothReleased)(NxCloth&) = nullptr;
}

void NxKitSetClothReleasedCallback(void (*callback)(NxCloth& cloth)) { s_ClothReleased = callback; }

void NxClothImpl::RebuildLinks() {
    body->m_links.clear();
    std::set<std::pair<int, int>> edges;
    for (int f = 0; f < body->m_faces.size(); ++f) {
        const btSoftBody::Face& face = body->m_faces[f];
        for (int k = 0; k < 3; ++k) {
            int a = NodeIndex(*body, face.m_n[k]), b = NodeIndex(*body, face.m_n[(k + 1) % 3]);
            if (a > b) std::swap(a, b);
            if (edges.insert({a, b}).second) body->appendLink(a, b, body->m_materials[0]);
        }
    }
    if (desc.flags & NX_CLF_BENDING) {
        if (!bendingMaterial) bendingMaterial = body->appendMaterial();
        bendingMaterial->m_kLST = std::clamp(desc.bendingStiffness, 0.0f, 1.0f);
        body->generateBendingConstraints(2, bendingMaterial);
    }
    for (int l = 0; l < body->m_links.size(); ++l) {
        btSoftBody::Link& link = body->m_links[l];
        const btScalar length = (rest[NodeIndex(*body, link.m_n[0])] - rest[NodeIndex(*body, link.m_n[1])]).length();
        link.m_rl = length;
        link.m_c1 = length * length;
    }
    body->updateLinkConstants();
}

void NxClothImpl::Tear() {
    const uint32_t room = std::min({data.maxVertices ? data.maxVertices : kNxClothMaxVertices, kNxClothMaxVertices,
                                    data.parentIndicesBegin ? data.maxParentIndices : kNxClothMaxVertices});
    std::vector<std::pair<int, int>> torn;
    for (int l = 0; l < body->m_links.size(); ++l) {
        const btSoftBody::Link& link = body->m_links[l];
        if (link.m_bbending) continue;
        const btScalar length = (link.m_n[0]->m_x - link.m_n[1]->m_x).length();
        if (length > desc.tearFactor * link.m_rl && link.m_rl > 0)
            torn.push_back({NodeIndex(*body, link.m_n[0]), NodeIndex(*body, link.m_n[1])});
    }
    bool changed = false;
    for (auto [a, b] : torn) {
        if (uint32_t(body->m_nodes.size()) >= room) break;
        const btVector3 across = body->m_nodes[b].m_x - body->m_nodes[a].m_x;
        std::vector<int> moving;
        int staying = 0;
        for (int f = 0; f < body->m_faces.size(); ++f) {
            btSoftBody::Face& face = body->m_faces[f];
            int slot = -1;
            for (int k = 0; k < 3; ++k)
                if (NodeIndex(*body, face.m_n[k]) == a) slot = k;
            if (slot < 0) continue;
            const btVector3 centre = (face.m_n[0]->m_x + face.m_n[1]->m_x + face.m_n[2]->m_x) / 3;
            if ((centre - body->m_nodes[a].m_x).dot(across) > 0)
                moving.push_back(f);
            else
                ++staying;
        }
        if (moving.empty() || staying == 0) continue;
        const btSoftBody::Node copy = body->m_nodes[a];
        body->appendNode(copy.m_x, copy.m_im > 0 ? 1 / copy.m_im : 0);  // may move the node array
        const int added = body->m_nodes.size() - 1;
        body->m_nodes[added].m_v = copy.m_v;
        body->m_nodes[added].m_q = copy.m_q;
        body->m_nodes[added].m_n = copy.m_n;
        for (int f : moving) {
            btSoftBody::Face& face = body->m_faces[f];
            for (int k = 0; k < 3; ++k)
                if (NodeIndex(*body, face.m_n[k]) == a) face.m_n[k] = &body->m_nodes[added];
        }
        rest.push_back(rest[a]);
        parents.push_back(uint32_t(a));
        changed = true;
    }
    if (!changed) return;
    // The masses follow the faces again; pinned particles stay pinned.
    RebuildLinks();
    SpreadMass();
    for (const Attachment& a : attachments) body->setMass(a.node, 0);
}

void NxClothImpl::WriteReceiveBuffers() {
    const uint32_t nodes = uint32_t(body->m_nodes.size());
    if (data.verticesPosBegin || data.verticesNormalBegin) {
        const uint32_t count = std::min(nodes, data.maxVertices);
        for (uint32_t i = 0; i < count; ++i) {
            const btSoftBody::Node& n = body->m_nodes[int(i)];
            if (data.verticesPosBegin) {
                float* p = At<float>(data.verticesPosBegin, data.verticesPosByteStride, i);
                p[0] = float(n.m_x.x()), p[1] = float(n.m_x.y()), p[2] = float(n.m_x.z());
            }
            if (data.verticesNormalBegin) {
                float* p = At<float>(data.verticesNormalBegin, data.verticesNormalByteStride, i);
                p[0] = float(n.m_n.x()), p[1] = float(n.m_n.y()), p[2] = float(n.m_n.z());
            }
        }
        if (data.numVerticesPtr) *data.numVerticesPtr = count;
    }
    if (data.indicesBegin) {
        const uint32_t count = std::min(uint32_t(body->m_faces.size()) * 3, data.maxIndices / 3 * 3);
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t index = uint32_t(NodeIndex(*body, body->m_faces[int(i / 3)].m_n[i % 3]));
            if (data.flags & NX_MDF_16_BIT_INDICES)
                *At<uint16_t>(data.indicesBegin, data.indicesByteStride, i) = uint16_t(index);
            else
                *At<uint32_t>(data.indicesBegin, data.indicesByteStride, i) = index;
        }
        if (data.numIndicesPtr) *data.numIndicesPtr = count;
    }
    if (data.parentIndicesBegin) {
        const uint32_t count = std::min(nodes, data.maxParentIndices);
        for (uint32_t i = 0; i < count; ++i) {
            if (data.flags & NX_MDF_16_BIT_INDICES)
                *At<uint16_t>(data.parentIndicesBegin, data.parentIndicesByteStride, i) = uint16_t(parents[i]);
            else
                *At<uint32_t>(data.parentIndicesBegin, data.parentIndicesByteStride, i) = parents[i];
        }
        if (data.numParentIndicesPtr) *data.numParentIndicesPtr = count;
    }
}

NxCloth* NxKitCreateCloth(NxScene& scene, const NxClothDesc& desc) {
    if (!desc.isValid()) return nullptr;
    auto* world = dynamic_cast<btSoftRigidDynamicsWorld*>(NxKitWorld(scene));
    if (!world) return nullptr;
    NxClothMesh& mesh = *desc.clothMesh;
    auto* c = new NxClothImpl;
    c->pub.impl = c;
    c->pub.userData = desc.userData;
    c->scene = &scene;
    c->mesh = &mesh;
    c->desc = desc;
    c->data = desc.meshData;
    c->wakeCounter = desc.wakeUpCounter;
    ++mesh.references;
    const btTransform pose = Bt(desc.globalPose);
    const int n = int(mesh.getNbVertices());
    std::vector<btVector3> x(static_cast<size_t>(n));
    std::vector<btScalar> m(static_cast<size_t>(n), 1);
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = pose * btVector3(mesh.positions[size_t(i) * 3], mesh.positions[size_t(i) * 3 + 1],
                                        mesh.positions[size_t(i) * 3 + 2]);
    c->rest = x;
    c->parents.resize(size_t(n));
    for (int i = 0; i < n; ++i) c->parents[size_t(i)] = uint32_t(i);
    c->body = std::make_unique<btSoftBody>(&world->getWorldInfo(), n, x.data(), m.data());
    c->body->setUserPointer(c);
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        c->body->appendFace(int(mesh.indices[t]), int(mesh.indices[t + 1]), int(mesh.indices[t + 2]));
    c->body->m_cfg.collisions = btSoftBody::fCollision::SDF_RS;
    c->body->m_cfg.kCHR = 1;
    c->RebuildLinks();
    c->ApplyMaterial();
    c->SpreadMass();
    c->body->updateNormals();
    c->body->updateBounds();
    world->getWorldInfo().m_gravity = world->getGravity();
    c->AddToWorld();
    c->UpdateActivation();
    c->WriteReceiveBuffers();
    Cloths()[&scene].push_back(&c->pub);
    return &c->pub;
}

void NxKitReleaseCloth(NxScene& scene, NxCloth& cloth) {
    auto& list = Cloths()[&scene];
    auto it = std::find(list.begin(), list.end(), &cloth);
    if (it == list.end()) return;
    list.erase(it);
    NxClothImpl* c = cloth.impl;
    c->RemoveFromWorld();
    NxClothMesh* mesh = c->mesh;
    delete c;
    if (mesh->references) --mesh->references;
    if (mesh->references == 0 && mesh->releaseRequested) delete mesh;
}

uint32_t NxKitGetNbCloths(NxScene& scene) {
    auto it = Cloths().find(&scene);
    return it == Cloths().end() ? 0 : uint32_t(it->second.size());
}
NxCloth** NxKitGetCloths(NxScene& scene) {
    auto it = Cloths().find(&scene);
    return it == Cloths().end() || it->second.empty() ? nullptr : it->second.data();
}

void NxKitClothsBeforeStep(NxScene& scene, float dt) {
    auto it = Cloths().find(&scene);
    if (it == Cloths().end() || it->second.empty() || dt <= 0) return;
    auto* world = static_cast<btSoftRigidDynamicsWorld*>(NxKitWorld(scene));
    const btVector3 gravity = world->getGravity();
    world->getWorldInfo().m_gravity = gravity;
    for (NxCloth* cloth : it->second) {
        NxClothImpl& c = *cloth->impl;
        if (c.sleeping || (c.desc.flags & NX_CLF_STATIC)) continue;
        btVector3 extra = Bt(c.desc.externalAcceleration) + Bt(c.desc.windAcceleration);
        if (!(c.desc.flags & NX_CLF_GRAVITY)) extra -= gravity;  // the world adds it to every soft body
        if (!extra.isZero()) c.body->addVelocity(extra * dt);
        for (const NxClothImpl::Attachment& a : c.attachments) {
            const btTransform now = Bt(a.actor->getGlobalPose());
            btSoftBody::Node& node = c.body->m_nodes[a.node];
            const btVector3 target = now * a.local;
            node.m_v = (target - node.m_x) / dt;
        }
    }
}

void NxKitClothsAfterStep(NxScene& scene, float dt) {
    auto it = Cloths().find(&scene);
    if (it == Cloths().end()) return;
    for (NxCloth* cloth : it->second) {
        NxClothImpl& c = *cloth->impl;
        if (dt > 0 && !c.sleeping && !(c.desc.flags & NX_CLF_STATIC)) {
            for (const NxClothImpl::Attachment& a : c.attachments) {
                btSoftBody::Node& node = c.body->m_nodes[a.node];
                node.m_x = Bt(a.actor->getGlobalPose()) * a.local;
            }
            const size_t targets = std::min(c.constrainPositions.size(), size_t(c.body->m_nodes.size()));
            for (size_t i = 0; i < targets && i < c.maxDistances.size(); ++i) {
                btSoftBody::Node& node = c.body->m_nodes[int(i)];
                const btVector3 offset = node.m_x - c.constrainPositions[i];
                const btScalar limit = std::max(0.0f, c.maxDistances[i]);
                const btScalar length = offset.length();
                if (length > limit) {
                    node.m_x = c.constrainPositions[i] + (length > 0 ? offset * (limit / length) : btVector3(0, 0, 0));
                    node.m_v.setZero();
                }
            }
            if ((c.desc.flags & NX_CLF_TEARABLE) && c.mesh->isTearable()) c.Tear();
            c.body->updateNormals();
            c.body->updateBounds();
            c.wakeCounter = std::max(0.0f, c.wakeCounter - dt);
        }
        c.WriteReceiveBuffers();
    }
}

void NxKitClothsSceneReleased(NxScene& scene) {
    auto it = Cloths().find(&scene);
    if (it == Cloths().end()) return;
    while (!it->second.empty()) {
        NxCloth& cloth = *it->second.back();
        if (s_ClothReleased) s_ClothReleased(cloth);
        NxKitReleaseCloth(scene, cloth);
    }
    Cloths().erase(it);
}

void NxKitClothsActorReleased(NxScene& scene, NxActor& actor) {
    auto it = Cloths().find(&scene);
    if (it == Cloths().end()) return;
    for (NxCloth* cloth : it->second) {
        auto& list = cloth->impl->attachments;
        for (auto a = list.begin(); a != list.end();)
            if (a->actor == &actor) {
                // The particle keeps its place but falls free again.
                cloth->impl->body->setMass(a->node, 1);
                a = list.erase(a);
            } else {
                ++a;
            }
    }
}

bool NxKitClothPairAllowed(const btCollisionObject* soft, const btCollisionObject* other) {
    auto* c = static_cast<NxClothImpl*>(soft->getUserPointer());
    if (!c) return false;
    if (c->desc.flags & NX_CLF_DISABLE_COLLISION) return false;
    if (other->getInternalType() == btCollisionObject::CO_SOFT_BODY) return false;
    if (other->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;  // triggers
    NxActor* actor = NxKitActorOf(other);
    if (!actor) return false;
    for (uint32_t i = 0; i < actor->getNbShapes(); ++i) {
        NxShape* shape = actor->getShapes()[i];
        if ((shape->getFlags() & 7u) == 0 && NxKitGroupsCollide(*c->scene, c->desc.collisionGroup, shape->getGroup()))
            return true;
    }
    return false;
}

// NxCloth

NxScene& NxCloth::getScene() const { return *impl->scene; }
NxClothMesh* NxCloth::getClothMesh() const { return impl->mesh; }
uint32_t NxCloth::getNbParticles() const { return uint32_t(impl->body->m_nodes.size()); }
uint32_t NxCloth::getFlags() const { return impl->desc.flags; }
void NxCloth::setFlags(uint32_t flags) {
    const uint32_t old = impl->desc.flags;
    impl->desc.flags = flags;
    if ((old ^ flags) & NX_CLF_BENDING) impl->RebuildLinks();
    if ((old ^ flags) & NX_CLF_DISABLE_COLLISION) {
        // Pairs are filtered when they appear: re-enter the world to refilter.
        impl->RemoveFromWorld();
        impl->AddToWorld();
    }
    impl->ApplyMaterial();
    impl->UpdateActivation();
}
void NxCloth::setThickness(float value) {
    impl->desc.thickness = value;
    impl->ApplyMaterial();
}
float NxCloth::getThickness() const { return impl->desc.thickness; }
void NxCloth::setSelfCollisionThickness(float value) { impl->desc.selfCollisionThickness = value; }
float NxCloth::getSelfCollisionThickness() const { return impl->desc.selfCollisionThickness; }
void NxCloth::setBendingStiffness(float value) {
    impl->desc.bendingStiffness = value;
    impl->ApplyMaterial();
}
float NxCloth::getBendingStiffness() const { return impl->desc.bendingStiffness; }
void NxCloth::setStretchingStiffness(float value) {
    impl->desc.stretchingStiffness = value;
    impl->ApplyMaterial();
}
float NxCloth::getStretchingStiffness() const { return impl->desc.stretchingStiffness; }
void NxCloth::setDampingCoefficient(float value) {
    impl->desc.dampingCoefficient = value;
    impl->ApplyMaterial();
}
float NxCloth::getDampingCoefficient() const { return impl->desc.dampingCoefficient; }
void NxCloth::setFriction(float value) {
    impl->desc.friction = value;
    impl->ApplyMaterial();
}
float NxCloth::getFriction() const { return impl->desc.friction; }
void NxCloth::setPressure(float value) {
    impl->desc.pressure = value;
    impl->ApplyMaterial();
}
float NxCloth::getPressure() const { return impl->desc.pressure; }
void NxCloth::setTearFactor(float value) { impl->desc.tearFactor = value; }
float NxCloth::getTearFactor() const { return impl->desc.tearFactor; }
void NxCloth::setCollisionResponseCoefficient(float value) { impl->desc.collisionResponseCoefficient = value; }
float NxCloth::getCollisionResponseCoefficient() const { return impl->desc.collisionResponseCoefficient; }
void NxCloth::setAttachmentTearFactor(float value) { impl->desc.attachmentTearFactor = value; }
float NxCloth::getAttachmentTearFactor() const { return impl->desc.attachmentTearFactor; }
void NxCloth::setAttachmentResponseCoefficient(float value) { impl->desc.attachmentResponseCoefficient = value; }
float NxCloth::getAttachmentResponseCoefficient() const { return impl->desc.attachmentResponseCoefficient; }
float NxCloth::getDensity() const { return impl->desc.density; }
uint16_t NxCloth::getGroup() const { return impl->desc.collisionGroup; }
void NxCloth::setExternalAcceleration(const NxVec3& acceleration) { impl->desc.externalAcceleration = acceleration; }
NxVec3 NxCloth::getExternalAcceleration() const { return impl->desc.externalAcceleration; }
void NxCloth::wakeUp(float wakeCounterValue) {
    impl->sleeping = false;
    impl->wakeCounter = wakeCounterValue;
    impl->UpdateActivation();
}
void NxCloth::putToSleep() {
    impl->sleeping = true;
    impl->wakeCounter = 0;
    impl->UpdateActivation();
}
bool NxCloth::isSleeping() const { return impl->sleeping; }
float NxCloth::getWakeCounter() const { return impl->wakeCounter; }

void NxCloth::attachToShape(const NxShape* shape, uint32_t attachmentFlags) {
    (void)attachmentFlags;  // two-way and tearable attachments hold the same way here
    if (!shape) return;
    NxBounds3 bounds;
    shape->getWorldBounds(bounds);
    const float grow = impl->desc.thickness;
    NxActor& actor = shape->getActor();
    const btTransform pose = Bt(actor.getGlobalPose());
    for (int i = 0; i < impl->body->m_nodes.size(); ++i) {
        const btVector3& x = impl->body->m_nodes[i].m_x;
        if (x.x() < bounds.min.x - grow || x.y() < bounds.min.y - grow || x.z() < bounds.min.z - grow ||
            x.x() > bounds.max.x + grow || x.y() > bounds.max.y + grow || x.z() > bounds.max.z + grow)
            continue;
        impl->attachments.push_back({i, &actor, actor.getGlobalPose(), pose.inverse() * x});
        impl->body->setMass(i, 0);
    }
}
uint32_t NxCloth::getNbAttachedParticles() const { return uint32_t(impl->attachments.size()); }

void NxCloth::setPositions(const void* positions, uint32_t byteStride) {
    for (int i = 0; i < impl->body->m_nodes.size(); ++i) {
        const float* p = At<float>(positions, byteStride, uint32_t(i));
        btSoftBody::Node& node = impl->body->m_nodes[i];
        node.m_x = node.m_q = btVector3(p[0], p[1], p[2]);
        node.m_v.setZero();
    }
    impl->body->updateBounds();
}
void NxCloth::getPositions(void* positions, uint32_t byteStride) const {
    for (int i = 0; i < impl->body->m_nodes.size(); ++i) {
        float* p = At<float>(positions, byteStride, uint32_t(i));
        const btVector3& x = impl->body->m_nodes[i].m_x;
        p[0] = float(x.x()), p[1] = float(x.y()), p[2] = float(x.z());
    }
}
void NxCloth::setConstrainPositions(const void* positions, uint32_t byteStride) {
    auto& list = impl->constrainPositions;
    list.resize(size_t(impl->body->m_nodes.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        const float* p = At<float>(positions, byteStride, uint32_t(i));
        list[i] = btVector3(p[0], p[1], p[2]);
    }
}
void NxCloth::setConstrainNormals(const void* normals, uint32_t byteStride) {
    auto& list = impl->constrainNormals;
    list.resize(size_t(impl->body->m_nodes.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        const float* p = At<float>(normals, byteStride, uint32_t(i));
        list[i] = btVector3(p[0], p[1], p[2]);
    }
}
void NxCloth::setConstrainCoefficients(const void* coefficients, uint32_t byteStride) {
    auto& list = impl->maxDistances;
    list.resize(size_t(impl->body->m_nodes.size()));
    for (size_t i = 0; i < list.size(); ++i) list[i] = *At<float>(coefficients, byteStride, uint32_t(i));
}
const std::vector<float>& NxCloth::getConstrainMaxDistances() const { return impl->maxDistances; }
