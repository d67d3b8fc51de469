#pragma once
#include <cstdint>

#include "Runtime/NavMesh/Library/NeighbourGrid.h"
#include "Runtime/NavMesh/Library/PathCorridor.h"
#include "Runtime/NavMesh/Library/PathRequestQueue.h"
#include "Runtime/NavMesh/Library/VelocitySampler.h"

// The profiler the crowd brackets its preparation and grid build with.
class dtContext {
public:
    virtual ~dtContext() = default;
    virtual void beginTimer(int label) = 0;
    virtual void endTimer(int label) = 0;
    uint8_t flags[2] = {0, 0};  // flags[1]: timers on
};

struct dtCrowdMemberSettings {
    float radius = 0.5f;
    float height = 2.0f;
    float maxAcceleration = 8.0f;
    float maxSpeed = 3.5f;
    int32_t priority = 0;
    uint8_t updateFlags = 0;  // bit 0 avoid, bit 1 traverse off-mesh links, bit 2 brake near the goal
    uint8_t avoidanceQuality = 0;
    uint32_t passMask = 0xFFFFFFFFu;
};

constexpr uint8_t DT_CROWD_AVOID = 1;
constexpr uint8_t DT_CROWD_TRAVERSE_LINKS = 2;
constexpr uint8_t DT_CROWD_BRAKE = 4;

enum dtMemberState : uint8_t { DT_MEMBER_IDLE = 0, DT_MEMBER_WALKING = 1, DT_MEMBER_ON_LINK = 2, DT_MEMBER_WAITING = 3 };

struct dtCrowdNeighbour {
    int32_t index;
    float key;
};

struct dtCrowdMember {
    dtAgentCorridor corridor;
    dtWallCache walls;
    dtCrowdMemberSettings settings;
    dtCrowdNeighbour neighbours[8];
    int32_t neighbourCount;  // the next free slot while the slot is free
    dtPolyHandle cornerHandles[4];
    float cornerPositions[12];
    uint8_t cornerFlags[4];
    int32_t cornerCount;
    float position[3];
    float displacement[3];
    float desiredVelocity[3];
    float velocity[3];
    float plannedVelocity[3];
    float previousPosition[3];
    float measuredVelocity[3];
    float distanceLeft;
    float topologyTimer;
    float desiredSpeed;
    uint8_t state;
    uint8_t active;
    uint8_t paused;
    uint8_t braking;
    uint8_t orderPending;
    // Written by a member's own job and committed between job groups, so that
    // jobs read every other member as it was when the step began.
    uint8_t snapPending;
    float nextPosition[3];
    float nextVelocity[3];
    float nextDesiredVelocity[3];
};

struct dtMoveOrder {
    uint8_t state;  // 0 finished or failed, 1 done, 2 waiting for a request slot, 3 requested, 4 adjustment only
    int32_t member;
    dtPolyHandle target;
    float targetPosition[3];
    uint32_t request;
    dtPolyHandle adjustment;
    float adjustmentPosition[3];
    dtPolyHandle targetPath[32];
    int32_t targetPathCount;
};

struct dtLinkTraversal {
    float beginPosition[3];
    float start[3];
    float end[3];
    dtPolyHandle link;
    float t;
    float length;
};

struct dtCrowdObstacle {
    float position[3];
    float velocity[3];
    float radius;
    float height;
};

struct dtOccupiedLinks {
    dtPolyHandle* items = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
    bool reserve(int n);
    bool contains(dtPolyHandle h) const;
    bool add(dtPolyHandle h);
    void remove(dtPolyHandle h);
    void release();
};

class dtCrowdManager {
public:
    static constexpr int kJobQueries = 16;

    dtCrowdManager();
    ~dtCrowdManager();
    dtCrowdManager(const dtCrowdManager&) = delete;
    dtCrowdManager& operator=(const dtCrowdManager&) = delete;

    void release();
    bool setup(int maxMembers, int maxSearchIterations);
    bool attachNavMesh(const dtNavMesh* mesh, float extentBase);
    void setHeightQuery(const dtHeightQuery* heightQuery);
    void setSamplerSettings(int level, const dtSamplerSettings& settings);
    const dtSamplerSettings& samplerSettings(int level) const { return m_SamplerSettings[level]; }

    bool addMember(int* outIndex, const float* position, const dtCrowdMemberSettings& settings);
    void removeMember(int* index);
    dtCrowdMember& member(int index) { return m_Members[index]; }
    const dtCrowdMember& member(int index) const { return m_Members[index]; }
    const dtQueryFilter& memberFilter(int index) const { return m_Filters[index]; }
    dtLinkTraversal& linkTraversal(int index) { return m_Traversals[index]; }
    void setMemberSettings(int index, const dtCrowdMemberSettings& settings);
    void setMemberAreaCosts(int index, const float* costs, int count);
    void setTraversedLink(int index, dtPolyHandle handle) { m_Traversals[index].link = handle; }
    bool orderMoveTo(int index, dtPolyHandle target, const float* position);
    bool nudgeMoveTarget(int index, dtPolyHandle target, const float* position);
    void teleportMember(int index, const float* position);
    bool relocateMember(int index);
    void pauseMember(int index) { m_Members[index].paused = 1; }
    void resumeMember(int index) { m_Members[index].paused = 0; }
    float distanceLeft(int index) const;

    bool createObstacle(int* outIndex);
    void destroyObstacle(int* index);
    void setObstaclePosition(int index, float x, float y, float z);
    void setObstacleVelocity(int index, float x, float y, float z);
    void setObstacleSize(int index, float radius, float height);
    const dtCrowdObstacle& obstacle(int index) const { return m_Obstacles[index]; }

    // Returns 0 when no member is active (nothing is done), else 1.
    int tick(dtContext* profiler, float dt);

    int memberCapacity() const { return m_MemberCapacity; }
    int freeMemberHead() const { return m_FreeMember; }
    int activeMemberCount() const { return m_ActiveMemberCount; }
    int moveOrderCount() const { return m_MoveOrderCount; }
    const dtMoveOrder& moveOrder(int i) const { return m_MoveOrders[i]; }
    const float* searchExtents() const { return m_Extents; }
    dtPathRequestQueue& requestQueue() { return m_Queue; }
    dtNavMeshQuery* mainQuery() { return m_Query; }
    const dtOccupiedLinks& occupiedLinks() const { return m_Occupied; }
    // Slices of the last tick's member pipeline.
    int lastSliceCount() const { return m_LastSlices; }
    static int sliceCountFor(int activeMembers, int workers);

    // The job queries are shared by every crowd of the process; this frees them at shut-down.
    static void destroyJobQueries();

private:
    struct Slice {
        dtCrowdManager* crowd;
        int first;
        int count;
        int query;
        int step;
    };
    bool growMembers();
    bool growObstacles();
    // The member's move order, a zeroed new one in `state` when it has none;
    // null when the orders are full.
    dtMoveOrder* moveOrderOf(int index, uint8_t state);
    bool rebuildGrid();
    void endTraversal(int index);
    void stopMember(int index);
    void processMoveOrders();
    void buildGrid();
    void findNeighbours(int index);
    void stepNeighboursAndCorners(int index, dtNavMeshQuery* query);
    void stepCorners(int index, dtNavMeshQuery* query);
    void stepSteering(int index, float dt);
    void stepSeparation(int index);
    void stepAvoidance(int index, dtVelocitySampler& sampler);
    void stepIntegrate(int index, float dt);
    void commitSnaps();
    void commitIntegration();
    void resolveCollisions();
    void stepFinalise(int index, dtNavMeshQuery* query, float dt);
    void checkCorridor(int index);
    float remainingFromCorners(const dtCrowdMember& m) const;
    void runSlices(int step, float dt);
    static void* runSlice(void* slice);

    int32_t m_MemberCapacity = 0;
    int32_t m_FreeMember = 0;
    int32_t m_MaxIterations = 0;
    dtCrowdMember* m_Members = nullptr;
    dtLinkTraversal* m_Traversals = nullptr;
    dtQueryFilter* m_Filters = nullptr;
    dtPathRequestQueue m_Queue;
    dtSamplerSettings m_SamplerSettings[5];
    dtNeighbourGrid m_Grid;
    dtPolyHandle* m_PathBuffer = nullptr;
    dtOccupiedLinks m_Occupied;
    int32_t* m_ActiveMembers = nullptr;
    int32_t* m_ActiveObstacles = nullptr;
    int32_t m_ActiveMemberCount = 0;
    int32_t m_ActiveObstacleCount = 0;
    int32_t m_ObstacleCapacity = 0;
    int32_t m_ObstaclesInUse = 0;
    uint8_t* m_ObstacleFlags = nullptr;
    dtCrowdObstacle* m_Obstacles = nullptr;
    float m_Extents[3] = {1, 1, 1};
    dtMoveOrder* m_MoveOrders = nullptr;
    int32_t m_MoveOrderCount = 0;
    dtNavMeshQuery* m_Query = nullptr;
    const dtNavMesh* m_Mesh = nullptr;
    float m_Dt = 0;
    int32_t m_LastSlices = 0;
    int32_t m_GridMembers = 0;
};
