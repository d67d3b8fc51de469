#pragma once
#include <vector>

#include "Runtime/NavMesh/Library/CrowdManager.h"

class HeightMeshQuery;
class NavMeshAgent;
class NavMeshCarving;
class NavMeshObstacle;
class OffMeshLink;

// The crowd's profiler: timers are "on" so the crowd brackets its phases,
// but every bracket is empty and the timer query answers -1.
class CrowdProfiler : public dtContext {
public:
    CrowdProfiler() { flags[0] = flags[1] = 1; }
    ~CrowdProfiler() override = default;
    void beginTimer(int) override {}
    void endTimer(int) override {}
    int timerValue(int) const { return -1; }
};

// The one navigation manager: the crowd, the carving state and the enabled
// agents, obstacles and off-mesh links. Its player-loop hook carves, rebuilds
// links, ticks the crowd and writes the agents back once per frame. Main
// thread only.
class NavMeshManager {
public:
    NavMeshManager();
    virtual ~NavMeshManager();
    NavMeshManager(const NavMeshManager&) = delete;
    NavMeshManager& operator=(const NavMeshManager&) = delete;

    virtual void Update();

    void RegisterAgent(NavMeshAgent& agent, int& index);
    void UnregisterAgent(int& index);
    void RegisterObstacle(NavMeshObstacle& obstacle, int& index);
    void UnregisterObstacle(int& index);
    void RegisterOffMeshLink(OffMeshLink& link, int& index);
    void UnregisterOffMeshLink(int& index);

    // Attaches the crowd to the mesh and re-attaches every component; a null
    // or empty mesh unloads.
    void LoadNavMesh(const dtNavMesh* mesh, HeightMeshQuery* heightQuery);
    // Detaches every component and destroys the crowd; registrations stay.
    void UnloadNavMesh();

    dtNavMeshQuery* GetQuery() const { return m_Crowd ? m_Crowd->mainQuery() : nullptr; }
    const dtNavMesh* GetNavMesh() const {
        dtNavMeshQuery* query = GetQuery();
        return query ? query->mesh() : nullptr;
    }
    dtCrowdManager* GetCrowd() const { return m_Crowd; }
    NavMeshCarving* GetCarving() const { return m_Carving; }
    CrowdProfiler* GetProfiler() const { return m_Profiler; }

    const std::vector<NavMeshAgent*>& GetAgents() const { return m_Agents; }
    const std::vector<NavMeshObstacle*>& GetObstacles() const { return m_Obstacles; }
    const std::vector<OffMeshLink*>& GetOffMeshLinks() const { return m_Links; }

    // The per-frame delta, read from the time manager unless a test sets one.
    static void SetDeltaTimeOverride(const float* dt);

private:
    void RefreshAgents();

    std::vector<NavMeshAgent*> m_Agents;
    std::vector<NavMeshObstacle*> m_Obstacles;
    std::vector<OffMeshLink*> m_Links;
    NavMeshCarving* m_Carving = nullptr;
    dtCrowdManager* m_Crowd = nullptr;
    CrowdProfiler* m_Profiler = nullptr;
    HeightMeshQuery* m_HeightQuery = nullptr;
};

// Null before the NavMeshSettings class is initialised and after clean-up.
NavMeshManager* GetNavMeshManager();
void CreateNavMeshManager();
void DestroyNavMeshManager();
