#include "Runtime/NavMesh/Library/CrowdManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "Runtime/NavMesh/Library/NavMath.h"
#include "Runtime/NavMesh/Library/NavServices.h"

using namespace dtmath;

namespace {

dtNavMeshQuery* s_JobQueries[dtCrowdManager::kJobQueries] = {};

const float kInfinity = std::numeric_limits<float>::infinity();

float PriorityFactor(int own, int other, float equal, float greater) {
    if (other == own) return equal;
    return other > own ? greater : 0.0f;
}

void SweptBox(const float* p, const float* v, float r, float* box) {
    const float x1 = p[0] + 2.0f * v[0], z1 = p[2] + 2.0f * v[2];
    box[0] = std::min(p[0], x1) - r;
    box[1] = std::min(p[2], z1) - r;
    box[2] = std::max(p[0], x1) + r;
    box[3] = std::max(p[2], z1) + r;
}

}  // namespace

bool dtOccupiedLinks::reserve(int n) {
    if (n <= capacity) return true;
    int grown = capacity ? capacity : 1;
    while (grown < n) grown *= 2;
    dtPolyHandle* fresh = static_cast<dtPolyHandle*>(dtRealloc(items, sizeof(dtPolyHandle) * grown));
    if (!fresh) return false;
    items = fresh;
    capacity = grown;
    return true;
}
bool dtOccupiedLinks::contains(dtPolyHandle h) const {
    for (int i = 0; i < count; ++i)
        if (items[i] == h) return true;
    return false;
}
bool dtOccupiedLinks::add(dtPolyHandle h) {
    if (!reserve(count + 1)) return false;
    items[count++] = h;
    return true;
}
void dtOccupiedLinks::remove(dtPolyHandle h) {
    for (int i = 0; i < count; ++i) {
        if (items[i] == h) {
            items[i] = items[--count];
            return;
        }
    }
}
void dtOccupiedLinks::release() {
    dtFree(items);
    items = nullptr;
    count = capacity = 0;
}

dtCrowdManager::dtCrowdManager() = default;

dtCrowdManager::~dtCrowdManager() { release(); }

void dtCrowdManager::destroyJobQueries() {
    for (dtNavMeshQuery*& q : s_JobQueries) {
        dtNavMeshQuery::destroy(q);
        q = nullptr;
    }
}

void dtCrowdManager::release() {
    if (m_Members) {
        for (int i = 0; i < m_MemberCapacity; ++i) m_Members[i].~dtCrowdMember();
    }
    dtFree(m_Members);
    dtFree(m_Traversals);
    dtFree(m_Filters);
    dtFree(m_ActiveMembers);
    dtFree(m_MoveOrders);
    dtFree(m_ActiveObstacles);
    dtFree(m_ObstacleFlags);
    dtFree(m_Obstacles);
    dtFree(m_PathBuffer);
    m_Occupied.release();
    m_Grid.createGrid(0);
    dtNavMeshQuery::destroy(m_Query);
    m_Members = nullptr;
    m_Traversals = nullptr;
    m_Filters = nullptr;
    m_ActiveMembers = nullptr;
    m_MoveOrders = nullptr;
    m_ActiveObstacles = nullptr;
    m_ObstacleFlags = nullptr;
    m_Obstacles = nullptr;
    m_PathBuffer = nullptr;
    m_Query = nullptr;
    m_MemberCapacity = m_FreeMember = 0;
    m_ObstacleCapacity = m_ObstaclesInUse = 0;
    m_ActiveMemberCount = m_ActiveObstacleCount = 0;
    m_MoveOrderCount = 0;
}

bool dtCrowdManager::setup(int maxMembers, int maxSearchIterations) {
    release();
    m_MaxIterations = maxSearchIterations;
    for (dtSamplerSettings& s : m_SamplerSettings) s = dtSamplerSettings();
    while (m_MemberCapacity < maxMembers)
        if (!growMembers()) return false;
    while (m_ObstacleCapacity < maxMembers)
        if (!growObstacles()) return false;
    m_PathBuffer = static_cast<dtPolyHandle*>(dtAlloc(sizeof(dtPolyHandle) * 256));
    if (!m_PathBuffer) return false;
    return rebuildGrid();
}

bool dtCrowdManager::growMembers() {
    const int old = m_MemberCapacity;
    const int grown = old ? old * 2 : 1;
    // Members are relocated as plain bytes: their corridors hold only a pointer to their own path.
    auto grow = [&](void*& block, size_t element) {
        void* fresh = dtRealloc(block, element * grown);
        if (!fresh) return false;
        block = fresh;
        return true;
    };
    void* members = m_Members;
    void* orders = m_MoveOrders;
    void* filters = m_Filters;
    void* traversals = m_Traversals;
    void* active = m_ActiveMembers;
    bool ok = grow(members, sizeof(dtCrowdMember));
    m_Members = static_cast<dtCrowdMember*>(members);
    ok = ok && grow(orders, sizeof(dtMoveOrder));
    m_MoveOrders = static_cast<dtMoveOrder*>(orders);
    ok = ok && grow(filters, sizeof(dtQueryFilter));
    m_Filters = static_cast<dtQueryFilter*>(filters);
    ok = ok && grow(traversals, sizeof(dtLinkTraversal));
    m_Traversals = static_cast<dtLinkTraversal*>(traversals);
    ok = ok && grow(active, sizeof(int32_t));
    m_ActiveMembers = static_cast<int32_t*>(active);
    if (!ok) return false;
    for (int i = old; i < grown; ++i) {
        std::memset(static_cast<void*>(&m_Members[i]), 0, sizeof(dtCrowdMember));
        new (&m_Members[i]) dtCrowdMember();
        std::memset(static_cast<void*>(&m_MoveOrders[i]), 0, sizeof(dtMoveOrder));
        new (&m_Filters[i]) dtQueryFilter();
        std::memset(static_cast<void*>(&m_Traversals[i]), 0, sizeof(dtLinkTraversal));
        m_Members[i].neighbourCount = i + 1;
    }
    // The free list ends at the old capacity, which is the first new slot: the new slots extend it.
    m_MemberCapacity = grown;
    return rebuildGrid();
}

bool dtCrowdManager::growObstacles() {
    const int old = m_ObstacleCapacity;
    const int grown = old ? old * 2 : 1;
    void* obstacles = dtRealloc(m_Obstacles, sizeof(dtCrowdObstacle) * grown);
    if (!obstacles) return false;
    m_Obstacles = static_cast<dtCrowdObstacle*>(obstacles);
    void* flags = dtRealloc(m_ObstacleFlags, grown);
    if (!flags) return false;
    m_ObstacleFlags = static_cast<uint8_t*>(flags);
    void* active = dtRealloc(m_ActiveObstacles, sizeof(int32_t) * grown);
    if (!active) return false;
    m_ActiveObstacles = static_cast<int32_t*>(active);
    for (int i = old; i < grown; ++i) {
        m_ObstacleFlags[i] = 0;
        std::memset(&m_Obstacles[i], 0, sizeof(dtCrowdObstacle));
    }
    m_ObstacleCapacity = grown;
    return rebuildGrid();
}

bool dtCrowdManager::rebuildGrid() { return m_Grid.createGrid(4 * (m_MemberCapacity + m_ObstacleCapacity)); }

bool dtCrowdManager::attachNavMesh(const dtNavMesh* mesh, float e) {
    m_Mesh = mesh;
    if (!m_Queue.prepare(256, 4096, mesh)) return false;
    dtNavMeshQuery::destroy(m_Query);
    m_Query = dtNavMeshQuery::create(mesh, 512);
    if (!m_Query) return false;
    for (dtNavMeshQuery*& q : s_JobQueries) {
        if (!q) q = dtNavMeshQuery::create(mesh, 0);
        if (!q) return false;
        q->attachMesh(mesh);
    }
    set(m_Extents, 2.0f * e, 1.5f * e, 2.0f * e);
    return true;
}

void dtCrowdManager::setHeightQuery(const dtHeightQuery* heightQuery) {
    if (m_Query) m_Query->setHeightQuery(heightQuery);
    for (dtNavMeshQuery* q : s_JobQueries)
        if (q) q->setHeightQuery(heightQuery);
    if (m_Queue.query()) m_Queue.query()->setHeightQuery(heightQuery);
}

void dtCrowdManager::setSamplerSettings(int level, const dtSamplerSettings& settings) {
    if (level >= 0 && level < 5) m_SamplerSettings[level] = settings;
}

bool dtCrowdManager::addMember(int* outIndex, const float* position, const dtCrowdMemberSettings& settings) {
    *outIndex = -1;
    if (m_FreeMember >= m_MemberCapacity && !growMembers()) return false;
    if (!m_Query) return false;
    const int index = m_FreeMember;
    dtQueryFilter filter;
    filter.passMask = settings.passMask;
    dtPolyHandle poly = 0;
    float nearest[3];
    m_Query->findNearestPoly(position, m_Extents, filter, &poly, nearest);
    if (!poly) return false;
    dtCrowdMember& m = m_Members[index];
    if (!m.corridor.prepare(m_Mesh, 256)) return false;
    m_FreeMember = m.neighbourCount;
    m_Filters[index] = filter;
    m.corridor.restart(poly, nearest);
    m.walls.empty();
    m.settings = settings;
    m.neighbourCount = 0;
    m.cornerCount = 0;
    set(m.displacement, 0, 0, 0);
    set(m.desiredVelocity, 0, 0, 0);
    set(m.velocity, 0, 0, 0);
    set(m.plannedVelocity, 0, 0, 0);
    set(m.measuredVelocity, 0, 0, 0);
    m.topologyTimer = 0;
    copy(m.position, nearest);
    copy(m.previousPosition, nearest);
    m.distanceLeft = -1;
    m.desiredSpeed = 0;
    m.state = DT_MEMBER_IDLE;
    m.active = 1;
    m.paused = 0;
    m.braking = 0;
    m.orderPending = 0;
    m_Traversals[index].link = 0;
    *outIndex = index;
    return true;
}

void dtCrowdManager::endTraversal(int index) {
    dtLinkTraversal& tr = m_Traversals[index];
    if (!tr.link) return;
    m_Occupied.remove(tr.link);
    tr.link = 0;
    dtCrowdMember& m = m_Members[index];
    m.state = DT_MEMBER_WALKING;
    copy(m.position, tr.end);
}

void dtCrowdManager::removeMember(int* index) {
    const int i = *index;
    if (i < 0 || i >= m_MemberCapacity || !m_Members[i].active) {
        *index = -1;
        return;
    }
    endTraversal(i);
    dtCrowdMember& m = m_Members[i];
    m.active = 0;
    m.corridor.releasePath();
    m.neighbourCount = m_FreeMember;
    m_FreeMember = i;
    *index = -1;
}

void dtCrowdManager::setMemberSettings(int index, const dtCrowdMemberSettings& settings) {
    dtCrowdMember& m = m_Members[index];
    m.settings = settings;
    dtQueryFilter& filter = m_Filters[index];
    if (filter.passMask == settings.passMask) return;
    filter.passMask = settings.passMask;
    if (m.cornerCount > 0 || m.corridor.pathCount() > 1 || m.corridor.isPartial()) m.corridor.markOutdated(true);
    if (!m.orderPending) return;
    for (int i = 0; i < m_MoveOrderCount; ++i) {
        if (m_MoveOrders[i].member == index && m_MoveOrders[i].request) {
            m_Queue.outdateRequest(m_MoveOrders[i].request);
        }
    }
}

void dtCrowdManager::setMemberAreaCosts(int index, const float* costs, int count) {
    const int n = count < 32 ? count : 32;
    for (int i = 0; i < n; ++i) m_Filters[index].areaCosts[i] = costs[i];
}

dtMoveOrder* dtCrowdManager::moveOrderOf(int index, uint8_t state) {
    for (int i = 0; i < m_MoveOrderCount; ++i)
        if (m_MoveOrders[i].member == index) return &m_MoveOrders[i];
    if (m_MoveOrderCount >= m_MemberCapacity) return nullptr;
    dtMoveOrder* order = &m_MoveOrders[m_MoveOrderCount++];
    std::memset(order, 0, sizeof(dtMoveOrder));
    order->member = index;
    order->state = state;
    return order;
}

bool dtCrowdManager::orderMoveTo(int index, dtPolyHandle target, const float* position) {
    dtMoveOrder* order = moveOrderOf(index, 0);
    if (!order) return false;
    order->target = target;
    copy(order->targetPosition, position);
    order->request = 0;
    order->state = 2;
    order->targetPath[0] = target;
    order->targetPathCount = 1;
    dtCrowdMember& m = m_Members[index];
    if (m.state != DT_MEMBER_ON_LINK) m.state = DT_MEMBER_WALKING;
    m.orderPending = 1;
    return true;
}

bool dtCrowdManager::nudgeMoveTarget(int index, dtPolyHandle target, const float* position) {
    dtMoveOrder* order = moveOrderOf(index, 4);
    if (!order) return false;
    order->adjustment = target;
    copy(order->adjustmentPosition, position);
    dtCrowdMember& m = m_Members[index];
    if (m.state != DT_MEMBER_ON_LINK) m.state = DT_MEMBER_WALKING;
    m.orderPending = 1;
    return true;
}

void dtCrowdManager::teleportMember(int index, const float* position) {
    dtCrowdMember& m = m_Members[index];
    copy(m.position, position);
    m.distanceLeft = -1;
    if (m.state != DT_MEMBER_IDLE) return;
    m.corridor.advancePosition(position, m_Query, m_Filters[index]);
    float p[3];
    copy(p, m.corridor.position());
    m.corridor.restart(m.corridor.firstPolygon(), p);
    copy(m.position, p);
    m.cornerCount = 0;
}

void dtCrowdManager::stopMember(int index) {
    dtCrowdMember& m = m_Members[index];
    endTraversal(index);
    m.cornerCount = 0;
    m.orderPending = 0;
    m.corridor.restart(m.corridor.firstPolygon(), m.position);
    m.state = DT_MEMBER_IDLE;
    m.distanceLeft = -1;
    set(m.desiredVelocity, 0, 0, 0);
}

bool dtCrowdManager::relocateMember(int index) {
    dtCrowdMember& m = m_Members[index];
    dtPolyHandle poly = 0;
    float nearest[3];
    m_Query->findNearestPoly(m.corridor.position(), m_Extents, m_Filters[index], &poly, nearest);
    if (!poly) {
        stopMember(index);
        m.corridor.setValid(false);
        m.cornerCount = 0;
        return false;
    }
    copy(m.position, nearest);
    const bool hadCorners = m.cornerCount > 0;
    float oldCorner[3];
    if (hadCorners) copy(oldCorner, m.cornerPositions);
    m.corridor.restart(poly, nearest);
    m.corridor.markOutdated(true);
    m.corridor.setPartial(true);
    if (hadCorners) {
        m.cornerCount = 1;
        dtPolyHandle visited[32];
        int nvisited = 0;
        float t = 0, hit[3], normal[3];
        m_Query->castRay(poly, nearest, oldCorner, m_Filters[index], &t, hit, normal, visited, &nvisited, 32);
        if (nvisited == 0) {
            m.cornerFlags[0] = DT_CORNER_END;
            m.cornerHandles[0] = poly;
            copy(m.cornerPositions, nearest);
        } else {
            float target[3], d[3];
            sub(d, oldCorner, nearest);
            mad(target, nearest, d, t < 1.0f ? t : 1.0f);
            m.corridor.assignCorridor(target, m_Query, visited, nvisited, true);
            m.corridor.markOutdated(true);
            m.cornerFlags[0] = DT_CORNER_END;
            m.cornerHandles[0] = visited[nvisited - 1];
            copy(m.cornerPositions, target);
        }
    }
    return true;
}

float dtCrowdManager::remainingFromCorners(const dtCrowdMember& m) const {
    if (m.cornerCount > 0) {
        if (!(m.cornerFlags[m.cornerCount - 1] & DT_CORNER_END)) return kInfinity;
        float total = dist(m.position, m.cornerPositions);
        for (int i = 1; i < m.cornerCount; ++i) total += dist(&m.cornerPositions[(i - 1) * 3], &m.cornerPositions[i * 3]);
        return total;
    }
    if (m.corridor.pathCount() == 1) return dist(m.position, m.corridor.target());
    return kInfinity;
}

float dtCrowdManager::distanceLeft(int index) const {
    const dtCrowdMember& m = m_Members[index];
    if (m.distanceLeft >= 0) return m.distanceLeft;
    if (m.state == DT_MEMBER_ON_LINK) return kInfinity;
    float pos[12];
    uint8_t flags[4];
    dtPolyHandle handles[4];
    int n = 0;
    m.corridor.cornersAhead(pos, flags, handles, &n, 4, m_Query);
    if (n > 0) {
        if (!(flags[n - 1] & DT_CORNER_END)) return kInfinity;
        float total = dist(m.position, pos);
        for (int i = 1; i < n; ++i) total += dist(&pos[(i - 1) * 3], &pos[i * 3]);
        return total;
    }
    if (m.corridor.pathCount() == 1) return dist(m.position, m.corridor.target());
    return kInfinity;
}

bool dtCrowdManager::createObstacle(int* outIndex) {
    *outIndex = -1;
    int index = -1;
    for (int i = 0; i < m_ObstacleCapacity; ++i) {
        if (!m_ObstacleFlags[i]) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        index = m_ObstacleCapacity;
        if (!growObstacles()) return false;
    }
    m_ObstacleFlags[index] = 1;
    std::memset(&m_Obstacles[index], 0, sizeof(dtCrowdObstacle));
    ++m_ObstaclesInUse;
    *outIndex = index;
    return true;
}

void dtCrowdManager::destroyObstacle(int* index) {
    if (*index >= 0 && *index < m_ObstacleCapacity && m_ObstacleFlags[*index]) {
        m_ObstacleFlags[*index] = 0;
        --m_ObstaclesInUse;
    }
    *index = -1;
}

void dtCrowdManager::setObstaclePosition(int index, float x, float y, float z) { set(m_Obstacles[index].position, x, y, z); }
void dtCrowdManager::setObstacleVelocity(int index, float x, float y, float z) { set(m_Obstacles[index].velocity, x, y, z); }
void dtCrowdManager::setObstacleSize(int index, float radius, float height) {
    m_Obstacles[index].radius = radius;
    m_Obstacles[index].height = height;
}

void dtCrowdManager::processMoveOrders() {
    for (int i = 0; i < m_MoveOrderCount; ++i) {
        dtMoveOrder& order = m_MoveOrders[i];
        dtCrowdMember& m = m_Members[order.member];
        if (!m.active || !m.orderPending) {
            order.state = 0;
            continue;
        }
        const dtQueryFilter& filter = m_Filters[order.member];
        if (order.adjustment) {
            if (order.state == 4) {
                m.corridor.shiftTarget(order.adjustmentPosition, m_Query, filter);
                order.state = 1;
            } else {
                dtPolyHandle visited[16];
                int nvisited = 0;
                float result[3];
                dtResult r = m_Query->slideAlongSurface(order.targetPath[order.targetPathCount - 1], order.targetPosition,
                                                        order.adjustmentPosition, filter, result, visited, &nvisited, 16);
                if (dtSucceeded(r)) {
                    order.targetPathCount =
                        dtAgentCorridor::spliceEndAfterMove(order.targetPath, order.targetPathCount, 32, visited, nvisited);
                    copy(order.targetPosition, result);
                }
                order.adjustment = 0;
            }
        }
        if (order.state == 2) {
            const dtPolyHandle first = m.corridor.firstPolygon();
            uint32_t request = m_Queue.enqueue(first, order.target, m.corridor.position(), order.targetPosition, filter);
            if (request) {
                order.request = request;
                float pos[3];
                copy(pos, m.corridor.position());
                m.corridor.assignCorridor(pos, m_Query, &first, 1, false);
                order.state = 3;
            }
        }
    }
    m_Queue.process(m_MaxIterations);
    int kept = 0;
    for (int i = 0; i < m_MoveOrderCount; ++i) {
        dtMoveOrder& order = m_MoveOrders[i];
        dtCrowdMember& m = m_Members[order.member];
        if (order.state == 3) {
            dtResult status = m_Queue.statusOf(order.request);
            if (dtFailed(status)) {
                order.request = 0;
                order.state = 0;
                m.corridor.setValid(false);
            } else if (dtSucceeded(status)) {
                int n = 0, stamp = 0;
                dtResult fetched = m_Queue.takeResult(order.request, m_PathBuffer, &n, &stamp, 256);
                order.request = 0;
                if (dtSucceeded(fetched) && order.targetPathCount > 1)
                    n = dtAgentCorridor::spliceEndAfterMove(m_PathBuffer, n, 256, order.targetPath, order.targetPathCount);
                bool used = false;
                if (dtSucceeded(fetched) && n > 0 && m_PathBuffer[0] == m.corridor.lastPolygon()) {
                    const int prefix = m.corridor.pathCount() - 1;
                    if (prefix > 0) {
                        int total = prefix + n > 256 ? 256 : prefix + n;
                        std::memmove(m_PathBuffer + prefix, m_PathBuffer, sizeof(dtPolyHandle) * (total - prefix));
                        std::memcpy(m_PathBuffer, m.corridor.path(), sizeof(dtPolyHandle) * prefix);
                        n = total;
                    }
                    float target[3];
                    copy(target, order.targetPosition);
                    bool ok = true;
                    if (m_PathBuffer[n - 1] != order.target) ok = dtSucceeded(m_Query->nearestPointOnPolygon(m_PathBuffer[n - 1], order.targetPosition, target));
                    if (ok) {
                        m.corridor.assignCorridor(target, m_Query, m_PathBuffer, n, (status & DT_DETAIL_PARTIAL) != 0);
                        m.corridor.setStamp(stamp);
                        order.state = 1;
                        used = true;
                    }
                }
                if (!used) order.state = 0;
            }
        }
        if (order.state == 0 || order.state == 1) {
            if (m.active) m.orderPending = 0;
            continue;
        }
        m_MoveOrders[kept++] = order;
    }
    m_MoveOrderCount = kept;
}

void dtCrowdManager::buildGrid() {
    const int members = std::min(m_ActiveMemberCount, 65535);
    const int obstacles = std::min(m_ActiveObstacleCount, 65535 - members);
    m_GridMembers = members;
    float width = 0, depth = 0;
    for (int i = 0; i < members; ++i) {
        const dtCrowdMember& m = m_Members[m_ActiveMembers[i]];
        width = std::max(width, 2.0f * m.settings.radius + 2.0f * std::fabs(m.velocity[0]));
        depth = std::max(depth, 2.0f * m.settings.radius + 2.0f * std::fabs(m.velocity[2]));
    }
    for (int j = 0; j < obstacles; ++j) {
        const dtCrowdObstacle& o = m_Obstacles[m_ActiveObstacles[j]];
        width = std::max(width, 2.0f * o.radius + 2.0f * std::fabs(o.velocity[0]));
        depth = std::max(depth, 2.0f * o.radius + 2.0f * std::fabs(o.velocity[2]));
    }
    m_Grid.setCellSize(width > 0 ? width : 1.0f, depth > 0 ? depth : 1.0f);
    float box[4];
    for (int i = 0; i < members; ++i) {
        const dtCrowdMember& m = m_Members[m_ActiveMembers[i]];
        SweptBox(m.position, m.velocity, m.settings.radius, box);
        m_Grid.insertBox(static_cast<uint16_t>(i), box[0], box[1], box[2], box[3]);
    }
    for (int j = 0; j < obstacles; ++j) {
        const dtCrowdObstacle& o = m_Obstacles[m_ActiveObstacles[j]];
        SweptBox(o.position, o.velocity, o.radius, box);
        m_Grid.insertBox(static_cast<uint16_t>(members + j), box[0], box[1], box[2], box[3]);
    }
}

void dtCrowdManager::findNeighbours(int index) {
    dtCrowdMember& m = m_Members[index];
    m.neighbourCount = 0;
    float box[4];
    SweptBox(m.position, m.velocity, m.settings.radius, box);
    uint16_t ids[64];
    const int flags = (m.velocity[0] < 0 ? 1 : 0) | (m.velocity[2] < 0 ? 2 : 0);
    const int n = m_Grid.gatherBox(box[0], box[1], box[2], box[3], ids, 64, flags);
    dtCrowdNeighbour heap[8];
    int count = 0;
    for (int k = 0; k < n; ++k) {
        const int id = ids[k];
        const float *op, *ov;
        float orad, oheight;
        if (id < m_GridMembers) {
            const int other = m_ActiveMembers[id];
            if (other == index) continue;
            const dtCrowdMember& o = m_Members[other];
            if (o.settings.priority < m.settings.priority) continue;
            op = o.position;
            ov = o.velocity;
            orad = o.settings.radius;
            oheight = o.settings.height;
        } else {
            const dtCrowdObstacle& o = m_Obstacles[m_ActiveObstacles[id - m_GridMembers]];
            op = o.position;
            ov = o.velocity;
            orad = o.radius;
            oheight = o.height;
        }
        if (op[1] > m.position[1] + m.settings.height || op[1] + oheight < m.position[1]) continue;
        const float d = dist2(m.position, op);
        const float gap = d - orad - m.settings.radius;
        float key = 0;
        if (gap > 0.00001f) {
            const float closing = (m.velocity[0] - ov[0]) * (op[0] - m.position[0]) + (m.velocity[2] - ov[2]) * (op[2] - m.position[2]);
            key = d * gap / closing;
            if (!(key >= 0.0f && key <= 2.0f)) continue;
        }
        const dtCrowdNeighbour candidate{id, key};
        auto cmp = [](const dtCrowdNeighbour& a, const dtCrowdNeighbour& b) { return a.key < b.key; };
        if (count < 8) {
            heap[count++] = candidate;
            std::push_heap(heap, heap + count, cmp);
        } else if (candidate.key < heap[0].key) {
            std::pop_heap(heap, heap + 8, cmp);
            heap[7] = candidate;
            std::push_heap(heap, heap + 8, cmp);
        }
    }
    std::sort_heap(heap, heap + count, [](const dtCrowdNeighbour& a, const dtCrowdNeighbour& b) { return a.key < b.key; });
    for (int i = 0; i < count; ++i) m.neighbours[i] = heap[i];
    m.neighbourCount = count;
}

void dtCrowdManager::stepNeighboursAndCorners(int index, dtNavMeshQuery* query) {
    dtCrowdMember& m = m_Members[index];
    const bool onLink = m.state == DT_MEMBER_ON_LINK;
    if (!onLink && (m.settings.updateFlags & DT_CROWD_AVOID)) {
        findNeighbours(index);
        const dtAgentCorridor& c = m.corridor;
        if (c.pathCount() == 0 || c.firstPolygon() == c.lastPolygon() ||
            (m.cornerCount > 0 && (m.cornerFlags[0] & (DT_CORNER_END | DT_CORNER_OFFMESH)))) {
            m.walls.empty();
        } else {
            const float range = m.settings.radius + 2.0f * len(m.velocity);
            const float* centre = m.walls.centre();
            if (centre[0] == FLT_MAX || distSq2(m.position, centre) >= (range * 0.25f) * (range * 0.25f))
                m.walls.rebuild(c.firstPolygon(), m.position, range, query, m_Filters[index]);
        }
    } else {
        m.neighbourCount = 0;
    }
}

void dtCrowdManager::stepCorners(int index, dtNavMeshQuery* query) {
    dtCrowdMember& m = m_Members[index];
    const dtQueryFilter& filter = m_Filters[index];
    if (m.state == DT_MEMBER_WALKING) {
        int n = 0;
        dtResult r = m.corridor.cornersAhead(m.cornerPositions, m.cornerFlags, m.cornerHandles, &n, 3, query);
        m.cornerCount = n;
        const float* pos = m.corridor.position();
        if (n == 1) {
            if (r & DT_DETAIL_PARTIAL) m.corridor.setValid(false);
            else if (dist2(m.cornerPositions, pos) >= 0.01f) m.corridor.refineCorridorVisibility(m.cornerPositions, query, filter);
        } else if (n >= 2) {
            const float* c0 = m.cornerPositions;
            const float* c1 = m.cornerPositions + 3;
            if (dist2(c1, pos) >= 0.01f) {
                float t = 0, cost = 0, normal[3];
                uint32_t endFlags;
                query->castRayWithCost(m.corridor.firstPolygon(), pos, c1, filter, &t, normal, &endFlags, &cost, nullptr);
                if (t == 1.0f) {
                    float t0, cost0 = 0, t1, cost1 = 0;
                    query->castRayWithCost(m.corridor.firstPolygon(), pos, c0, filter, &t0, nullptr, &endFlags, &cost0, nullptr);
                    if (dtFailed(query->castRayWithCost(m.cornerHandles[0], c0, c1, filter, &t1, nullptr, &endFlags, &cost1, nullptr)))
                        cost1 = FLT_MAX;
                    if (cost < cost0 + cost1) m.corridor.refineCorridorVisibility(c1, query, filter);
                }
            }
        }
    }
    checkCorridor(index);
}

void dtCrowdManager::checkCorridor(int index) {
    dtCrowdMember& m = m_Members[index];
    dtAgentCorridor& c = m.corridor;
    if (!c.isValid() || c.pathCount() == 0) return;
    dtPolyHandle goal;
    if (m.cornerCount > 0 && m.cornerHandles[0]) goal = m.cornerHandles[0];
    else goal = c.pathCount() > 1 ? c.path()[1] : c.path()[0];
    if (!goal) return;
    const dtQueryFilter& filter = m_Filters[index];
    for (int i = 0; i < c.pathCount(); ++i) {
        if (!m_Query->passesFilter(c.path()[i], filter)) {
            c.setValid(false);
            return;
        }
        if (c.path()[i] == goal) {
            if (i >= 1) c.setValid(m_Mesh->isRuntimeLinkAttached(c.path()[i - 1], goal));
            return;
        }
    }
}

void dtCrowdManager::stepSteering(int index, float dt) {
    dtCrowdMember& m = m_Members[index];
    m.braking = 0;
    if (m.state == DT_MEMBER_IDLE || m.state == DT_MEMBER_ON_LINK) {
        m.desiredSpeed = 0;
        set(m.desiredVelocity, 0, 0, 0);
        return;
    }
    float dir[3] = {0, 0, 0};
    if (m.state == DT_MEMBER_WALKING) {
        const float* towards = nullptr;
        if (m.cornerCount > 0) towards = m.cornerPositions;
        else if (m.corridor.pathCount() > 0) towards = m.corridor.target();
        if (towards) {
            set(dir, towards[0] - m.position[0], 0, towards[2] - m.position[2]);
            const float l = len(dir);
            if (l > 0) scale(dir, dir, 1.0f / l);
            else set(dir, 0, 0, 0);
        }
    }
    m.desiredSpeed = (m.paused || m.state == DT_MEMBER_WAITING) ? 0.0f : m.settings.maxSpeed;
    if (m.settings.updateFlags & DT_CROWD_BRAKE) {
        const float d = 2.0f * m.settings.radius;
        float goalDist = kInfinity;
        if (m.cornerCount > 0) {
            if (m.cornerFlags[m.cornerCount - 1] & DT_CORNER_END) goalDist = dist2(m.position, &m.cornerPositions[(m.cornerCount - 1) * 3]);
        } else {
            goalDist = dist2(m.position, m.corridor.target());
        }
        const float l = goalDist < d ? goalDist : d;
        const float s = len(m.velocity);
        const float step = s * dt;
        if ((l < step + 0.0001f && l < d) || (d < step && goalDist < step)) {
            m.desiredSpeed = 0;
            m.corridor.snapToTarget();
            copy(m.nextPosition, m.corridor.target());
            m.snapPending = 1;
            set(m.velocity, 0, 0, 0);
            m.walls.empty();
            m.braking = 1;
        } else if (d > l && l * m.settings.maxSpeed < d * s) {
            m.desiredSpeed = s - s * s * dt / (2.0f * l);
            m.walls.empty();
            m.braking = 1;
        }
    }
    scale(m.desiredVelocity, dir, m.desiredSpeed);
    m.desiredVelocity[1] = 0;
}

void dtCrowdManager::stepSeparation(int index) {
    dtCrowdMember& m = m_Members[index];
    if (m.state != DT_MEMBER_WALKING && m.state != DT_MEMBER_WAITING) return;
    const float range = 2.5f * m.settings.radius;
    float sum[3] = {0, 0, 0};
    float count = 0;
    for (int i = 0; i < m.neighbourCount; ++i) {
        const int id = m.neighbours[i].index;
        if (id >= m_GridMembers) continue;
        const dtCrowdMember& o = m_Members[m_ActiveMembers[id]];
        const float dsq = distSq2(m.position, o.position);
        if (dsq < 0.00001f || dsq > range * range) continue;
        const float d = std::sqrt(dsq);
        const float f = PriorityFactor(m.settings.priority, o.settings.priority, 1.0f, 2.0f);
        const float w = (1.0f - (d / range) * (d / range)) * 0.7f * f / d;
        sum[0] += (m.position[0] - o.position[0]) * w;
        sum[2] += (m.position[2] - o.position[2]) * w;
        count += 1;
    }
    if (count > 0.0001f) {
        m.desiredVelocity[0] += sum[0] / count;
        m.desiredVelocity[2] += sum[2] / count;
        const float lsq = dot2(m.desiredVelocity, m.desiredVelocity);
        const float ds = m.desiredSpeed * m.desiredSpeed;
        if (lsq > ds) {
            const float s = lsq > 0 ? ds / lsq : 0.0f;
            m.desiredVelocity[0] *= s;
            m.desiredVelocity[2] *= s;
        }
    }
}

void dtCrowdManager::stepAvoidance(int index, dtVelocitySampler& sampler) {
    dtCrowdMember& m = m_Members[index];
    if (m.state == DT_MEMBER_ON_LINK) return;
    if (!(m.settings.updateFlags & DT_CROWD_AVOID)) {
        copy(m.plannedVelocity, m.desiredVelocity);
        return;
    }
    sampler.clearObstacles();
    for (int i = 0; i < m.neighbourCount; ++i) {
        const int id = m.neighbours[i].index;
        if (id < m_GridMembers) {
            const dtCrowdMember& o = m_Members[m_ActiveMembers[id]];
            sampler.addDisc(o.position, o.velocity, o.desiredVelocity, o.settings.radius,
                            PriorityFactor(m.settings.priority, o.settings.priority, 0.5f, 1.0f));
        } else {
            const dtCrowdObstacle& o = m_Obstacles[m_ActiveObstacles[id - m_GridMembers]];
            sampler.addDisc(o.position, o.velocity, o.velocity, o.radius, 1.0f);
        }
    }
    const float* p = m.position;
    for (int i = 0; i < m.walls.segmentCount(); ++i) {
        const dtWallCache::Segment& s = m.walls.segment(i);
        if ((s.start[2] - p[2]) * (s.end[0] - p[0]) - (s.start[0] - p[0]) * (s.end[2] - p[2]) >= 0) sampler.addWall(s.start, s.end);
    }
    const int quality = m.settings.avoidanceQuality < 5 ? m.settings.avoidanceQuality : 4;
    sampler.chooseVelocity(m.position, m.settings.radius, m.desiredSpeed, m.velocity, m.desiredVelocity, m.plannedVelocity,
                           m_SamplerSettings[quality]);
}

void dtCrowdManager::stepIntegrate(int index, float dt) {
    dtCrowdMember& m = m_Members[index];
    copy(m.nextPosition, m.position);
    copy(m.nextVelocity, m.velocity);
    copy(m.nextDesiredVelocity, m.desiredVelocity);
    if (m.state == DT_MEMBER_ON_LINK) return;
    mad(m.nextPosition, m.position, m.velocity, dt);
    const float maxDelta = m.settings.maxAcceleration * dt;
    float* v = m.nextVelocity;
    auto approach = [&](const float* target) {
        float dv[3] = {target[0] - v[0], 0, target[2] - v[2]};
        const float l = len(dv);
        if (l > maxDelta && l > 0) scale(dv, dv, maxDelta / l);
        v[0] += dv[0];
        v[2] += dv[2];
        v[1] = 0;
    };
    if (m.braking) {
        if (lenSq(m.desiredVelocity) > lenSq(m.velocity)) approach(m.desiredVelocity);
        else copy(v, m.desiredVelocity);
        copy(m.plannedVelocity, v);
        copy(m.nextDesiredVelocity, v);
    } else {
        approach(m.plannedVelocity);
    }
}

void dtCrowdManager::commitSnaps() {
    for (int k = 0; k < m_ActiveMemberCount; ++k) {
        dtCrowdMember& m = m_Members[m_ActiveMembers[k]];
        if (!m.snapPending) continue;
        copy(m.position, m.nextPosition);
        m.snapPending = 0;
    }
}

void dtCrowdManager::commitIntegration() {
    for (int k = 0; k < m_ActiveMemberCount; ++k) {
        dtCrowdMember& m = m_Members[m_ActiveMembers[k]];
        copy(m.previousPosition, m.position);
        copy(m.position, m.nextPosition);
        copy(m.velocity, m.nextVelocity);
        copy(m.desiredVelocity, m.nextDesiredVelocity);
    }
}

void dtCrowdManager::stepFinalise(int index, dtNavMeshQuery* query, float dt) {
    dtCrowdMember& m = m_Members[index];
    if (dt > 0) {
        sub(m.measuredVelocity, m.position, m.previousPosition);
        scale(m.measuredVelocity, m.measuredVelocity, 1.0f / dt);
    }
    if (m.state == DT_MEMBER_ON_LINK) {
        m.distanceLeft = kInfinity;
        return;
    }
    m.corridor.advancePosition(m.position, query, m_Filters[index]);
    copy(m.position, m.corridor.position());
    int n = 0;
    m.corridor.cornersAhead(m.cornerPositions, m.cornerFlags, m.cornerHandles, &n, 4, query);
    m.cornerCount = n;
    m.distanceLeft = remainingFromCorners(m);
}

int dtCrowdManager::sliceCountFor(int active, int workers) {
    if (workers <= 0 || active < 50) return 1;
    return std::min(std::min(4 * workers + 4, 16), active / 50);
}

void* dtCrowdManager::runSlice(void* data) {
    Slice* slice = static_cast<Slice*>(data);
    dtCrowdManager* crowd = slice->crowd;
    dtNavMeshQuery* query = s_JobQueries[slice->query];
    const int* list = crowd->m_ActiveMembers + slice->first;
    const float dt = crowd->m_Dt;
    dtVelocitySampler sampler;
    for (int k = 0; k < slice->count; ++k) {
        const int i = list[k];
        switch (slice->step) {
            case 1: crowd->stepNeighboursAndCorners(i, query); break;
            case 4:
                crowd->stepSteering(i, dt);
                crowd->stepSeparation(i);
                break;
            case 5:
                crowd->stepAvoidance(i, sampler);
                crowd->stepIntegrate(i, dt);
                break;
            case 8: crowd->stepFinalise(i, query, dt); break;
            default: break;
        }
    }
    // Corners follow the neighbours and walls of the same slice.
    if (slice->step == 1)
        for (int k = 0; k < slice->count; ++k) crowd->stepCorners(list[k], query);
    return nullptr;
}

void dtCrowdManager::runSlices(int step, float dt) {
    m_Dt = dt;
    dtJobRunner* runner = dtGetJobRunner();
    const int workers = runner ? runner->workerCount() : 0;
    const int n = sliceCountFor(m_ActiveMemberCount, workers);
    m_LastSlices = n;
    Slice slices[kJobQueries];
    int first = 0, remaining = m_ActiveMemberCount;
    for (int i = 0; i < n; ++i) {
        const int count = remaining / (n - i);
        slices[i] = {this, first, count, i, step};
        first += count;
        remaining -= count;
    }
    if (n == 1) {
        runSlice(&slices[0]);
        return;
    }
    const int group = runner->beginGroup(n);
    if (group < 0) {
        for (int i = 0; i < n; ++i) runSlice(&slices[i]);
        return;
    }
    for (int i = 0; i < n; ++i)
        if (!runner->submitJob(group, &runSlice, &slices[i])) runSlice(&slices[i]);
    runner->waitForGroup(group);
}

// Four rounds of pushing overlapping members (and members and obstacles)
// apart: each round's displacements come from the positions before any of
// them is applied.
void dtCrowdManager::resolveCollisions() {
    for (int iter = 0; iter < 4; ++iter) {
        for (int k = 0; k < m_ActiveMemberCount; ++k) {
            const int i = m_ActiveMembers[k];
            dtCrowdMember& m = m_Members[i];
            set(m.displacement, 0, 0, 0);
            if (m.state == DT_MEMBER_ON_LINK) continue;
            float count = 0;
            for (int n = 0; n < m.neighbourCount; ++n) {
                const int id = m.neighbours[n].index;
                const float* op;
                float orad;
                int opri;
                int otherSlot = -1;
                if (id < m_GridMembers) {
                    otherSlot = m_ActiveMembers[id];
                    const dtCrowdMember& o = m_Members[otherSlot];
                    op = o.position;
                    orad = o.settings.radius;
                    opri = o.settings.priority;
                } else {
                    const dtCrowdObstacle& o = m_Obstacles[m_ActiveObstacles[id - m_GridMembers]];
                    op = o.position;
                    orad = o.radius;
                    opri = 255;
                }
                const float sumR = m.settings.radius + orad;
                const float d = dist2(m.position, op);
                if (d > sumR) continue;
                if (d < 0.0001f) {
                    const float dx = m.desiredVelocity[0], dz = m.desiredVelocity[2];
                    if (i > otherSlot) {
                        m.displacement[0] += -dz * 0.01f;
                        m.displacement[2] += dx * 0.01f;
                    } else {
                        m.displacement[0] += dz * 0.01f;
                        m.displacement[2] += -dx * 0.01f;
                    }
                } else {
                    const float f = PriorityFactor(m.settings.priority, opri, 0.5f, 1.0f);
                    const float w = (sumR - d) * f * 0.7f / d;
                    m.displacement[0] += (m.position[0] - op[0]) * w;
                    m.displacement[2] += (m.position[2] - op[2]) * w;
                }
                count += 1;
            }
            if (count > 0) {
                m.displacement[0] /= count;
                m.displacement[2] /= count;
            }
        }
        for (int k = 0; k < m_ActiveMemberCount; ++k) {
            dtCrowdMember& m = m_Members[m_ActiveMembers[k]];
            if (m.state == DT_MEMBER_ON_LINK) continue;
            add(m.position, m.position, m.displacement);
        }
    }
}

int dtCrowdManager::tick(dtContext* profiler, float dt) {
    m_ActiveMemberCount = 0;
    for (int i = 0; i < m_MemberCapacity; ++i)
        if (m_Members[i].active) m_ActiveMembers[m_ActiveMemberCount++] = i;
    if (m_ActiveMemberCount == 0) return 0;
    m_ActiveObstacleCount = 0;
    for (int i = 0; i < m_ObstacleCapacity; ++i)
        if (m_ObstacleFlags[i]) m_ActiveObstacles[m_ActiveObstacleCount++] = i;

    m_Occupied.count = 0;
    m_Occupied.reserve(m_ActiveMemberCount);
    for (int k = 0; k < m_ActiveMemberCount; ++k) {
        const int i = m_ActiveMembers[k];
        if (m_Traversals[i].link) m_Occupied.add(m_Traversals[i].link);
    }
    const bool timers = profiler && profiler->flags[1];
    if (timers) profiler->beginTimer(6);
    processMoveOrders();

    int best = -1;
    float bestTimer = 0.5f;
    for (int k = 0; k < m_ActiveMemberCount; ++k) {
        const int i = m_ActiveMembers[k];
        dtCrowdMember& m = m_Members[i];
        if (m.state != DT_MEMBER_WALKING || m.corridor.pathCount() <= 2) continue;
        m.topologyTimer += dt;
        if (m.topologyTimer > bestTimer) {
            bestTimer = m.topologyTimer;
            best = i;
        }
    }
    if (best >= 0) {
        m_Members[best].corridor.refineCorridorTopology(m_Query, m_Filters[best]);
        m_Members[best].topologyTimer = 0;
    }
    if (timers) {
        profiler->endTimer(6);
        profiler->beginTimer(4);
    }
    buildGrid();
    if (timers) profiler->endTimer(4);

    runSlices(1, dt);

    // Off-mesh triggers: one member per link.
    for (int k = 0; k < m_ActiveMemberCount; ++k) {
        const int i = m_ActiveMembers[k];
        dtCrowdMember& m = m_Members[i];
        if (m.state != DT_MEMBER_WALKING && m.state != DT_MEMBER_WAITING) continue;
        const bool trigger = m.cornerCount > 0 && (m.cornerFlags[m.cornerCount - 1] & DT_CORNER_OFFMESH) &&
                             dist2(&m.cornerPositions[(m.cornerCount - 1) * 3], m.position) <= m.settings.radius * 2.25f;
        if (!trigger) {
            if (m.state == DT_MEMBER_WAITING) m.state = DT_MEMBER_WALKING;
            continue;
        }
        m.state = DT_MEMBER_WAITING;
        const dtPolyHandle link = m.cornerHandles[m.cornerCount - 1];
        if (m_Occupied.contains(link)) continue;
        dtLinkTraversal& tr = m_Traversals[i];
        if (m.corridor.enterOffMeshLink(link, tr.start, tr.end, m_Query)) {
            m_Occupied.add(link);
            copy(tr.beginPosition, m.position);
            tr.link = link;
            tr.t = 0;
            tr.length = dist2(tr.start, tr.end);
            m.state = DT_MEMBER_ON_LINK;
            m.cornerCount = 0;
            m.neighbourCount = 0;
        } else {
            m.corridor.setValid(false);
        }
    }

    runSlices(4, dt);
    commitSnaps();
    runSlices(5, dt);
    commitIntegration();

    resolveCollisions();

    // Link traversal.
    for (int k = 0; k < m_ActiveMemberCount; ++k) {
        const int i = m_ActiveMembers[k];
        dtCrowdMember& m = m_Members[i];
        dtLinkTraversal& tr = m_Traversals[i];
        if (m.paused || !tr.link || !(m.settings.updateFlags & DT_CROWD_TRAVERSE_LINKS)) continue;
        tr.t += 2.0f * m.settings.maxSpeed * dt;
        const float t = tr.t;
        if (t > tr.length) endTraversal(i);
        const float ta = std::min(m.settings.radius * 2.25f, tr.length * 0.15f);
        float from[3], to[3];
        if (t < ta) {
            copy(from, tr.beginPosition);
            copy(to, tr.start);
            lerp(m.position, tr.beginPosition, tr.start, ta > 0 ? t / ta : 1.0f);
        } else {
            copy(from, tr.start);
            copy(to, tr.end);
            const float span = tr.length - ta;
            lerp(m.position, tr.start, tr.end, span > 0 ? (t - ta) / span : 1.0f);
        }
        float dir[3] = {to[0] - from[0], 0, to[2] - from[2]};
        const float l = len(dir);
        if (l > 0) scale(dir, dir, 1.0f / l);
        scale(m.velocity, dir, m.settings.maxSpeed);
    }

    runSlices(8, dt);
    return 1;
}
