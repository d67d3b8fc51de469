#include "Runtime/NavMesh/NavMeshManager.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/NavMesh/EngineServices/NavEngineServices.h"
#include "Runtime/NavMesh/HeightMeshQuery.h"
#include "Runtime/NavMesh/Library/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshCarving.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/OffMeshLink.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/TimeManager.h"

namespace {

NavMeshManager* s_Manager = nullptr;
bool s_HasDeltaOverride = false;
float s_DeltaOverride = 0.0f;

void NavMeshHook() {
    if (s_Manager) s_Manager->Update();
}

template <class T>
void Append(std::vector<T*>& array, T& item, int& index) {
    index = int(array.size());
    array.push_back(&item);
}

template <class T>
void RemoveAt(std::vector<T*>& array, int& index) {
    if (index < 0 || size_t(index) >= array.size()) {
        index = -1;
        return;
    }
    array[size_t(index)] = array.back();
    array.pop_back();
    if (size_t(index) < array.size()) array[size_t(index)]->ManagerIndex() = index;
    index = -1;
}

float FrameDeltaTime() {
    if (s_HasDeltaOverride) return s_DeltaOverride;
    const TimeManager* time = GetTimeManager();
    return time ? time->GetDeltaTime() : 0.0f;
}

}  // namespace

NavMeshManager::NavMeshManager() : m_Profiler(ORVAN_NEW(CrowdProfiler, kMemNavigation)) {}

NavMeshManager::~NavMeshManager() {
    if (m_Crowd) {
        m_Crowd->release();
        ORVAN_DELETE(m_Crowd, kMemNavigation);
    }
    ORVAN_DELETE(m_Profiler, kMemNavigation);
    ORVAN_DELETE(m_Carving, kMemNavigation);
}

void NavMeshManager::SetDeltaTimeOverride(const float* dt) {
    s_HasDeltaOverride = dt != nullptr;
    s_DeltaOverride = dt ? *dt : 0.0f;
}

void NavMeshManager::RegisterAgent(NavMeshAgent& agent, int& index) { Append(m_Agents, agent, index); }
void NavMeshManager::UnregisterAgent(int& index) { RemoveAt(m_Agents, index); }
void NavMeshManager::RegisterObstacle(NavMeshObstacle& obstacle, int& index) { Append(m_Obstacles, obstacle, index); }
void NavMeshManager::UnregisterObstacle(int& index) { RemoveAt(m_Obstacles, index); }
void NavMeshManager::RegisterOffMeshLink(OffMeshLink& link, int& index) { Append(m_Links, link, index); }
void NavMeshManager::UnregisterOffMeshLink(int& index) { RemoveAt(m_Links, index); }

void NavMeshManager::LoadNavMesh(const dtNavMesh* mesh, HeightMeshQuery* heightQuery) {
    if (!m_Carving) m_Carving = ORVAN_NEW(NavMeshCarving, kMemNavigation);
    const bool usable = mesh && mesh->tileCapacity() > 0 && mesh->tileAtIndex(0)->header;
    if (usable && !m_Crowd) {
        m_Crowd = ORVAN_NEW(dtCrowdManager, kMemNavigation);
        // A failed set-up shows later, at attaching or at adding members.
        if (m_Crowd) m_Crowd->setup(4, 100);
    }
    if (!usable || !m_Crowd || !m_Crowd->attachNavMesh(mesh, 10.0f * mesh->tileAtIndex(0)->header->agentRadius)) {
        UnloadNavMesh();
        return;
    }
    m_HeightQuery = heightQuery;
    if (m_HeightQuery) m_HeightQuery->ResolveTerrains();
    m_Crowd->setHeightQuery(heightQuery);
    static const uint8_t kLevels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    const dtSamplerSettings base = m_Crowd->samplerSettings(0);
    for (int level = 1; level <= 4; ++level) {
        dtSamplerSettings settings = base;
        settings.divisions = kLevels[level - 1][0];
        settings.rings = kLevels[level - 1][1];
        settings.depth = kLevels[level - 1][2];
        m_Crowd->setSamplerSettings(level, settings);
    }
    RefreshAgents();
    for (NavMeshObstacle* obstacle : m_Obstacles) obstacle->OnNavMeshLoaded();
    for (OffMeshLink* link : m_Links) link->Invalidate();
}

void NavMeshManager::UnloadNavMesh() {
    for (NavMeshAgent* agent : m_Agents) agent->RemoveMember();
    for (NavMeshObstacle* obstacle : m_Obstacles) obstacle->RemoveFromCrowd();
    for (OffMeshLink* link : m_Links) link->ForgetRuntimeLink();
    m_HeightQuery = nullptr;
    if (m_Crowd) {
        m_Crowd->release();
        ORVAN_DELETE(m_Crowd, kMemNavigation);
        m_Crowd = nullptr;
    }
}

void NavMeshManager::RefreshAgents() {
    // Creating a member can log; iterate over a copy in case a handler reacts.
    const std::vector<NavMeshAgent*> agents = m_Agents;
    for (NavMeshAgent* agent : agents) agent->RefreshMember();
}

void NavMeshManager::Update() {
    dtNavMeshQuery* query = GetQuery();
    if (!m_Crowd || !query) return;
    dtNavMesh* mesh = const_cast<dtNavMesh*>(query->mesh());

    struct Traversal {
        size_t agent;
        uint32_t tile;
        int staticIndex;
        uint32_t userValue;
    };
    std::vector<Traversal> traversals;
    const uint32_t tileMask = (1u << mesh->tileBits()) - 1u;
    for (size_t i = 0; i < m_Agents.size(); ++i) {
        const dtPolyHandle h = m_Agents[i]->GetTraversedLink();
        if (h == 0) continue;
        const int s = mesh->staticOffMeshIndex(h);
        uint32_t u = 0;
        if (s == -1 && dtFailed(mesh->offMeshLinkUserValue(h, &u))) u = 0;
        if (s != -1 || u != 0) traversals.push_back({i, (h >> mesh->polyBits()) & tileMask, s, u});
    }

    if (m_Carving && m_Carving->Update()) {
        mesh->resetRuntimeOffMeshLinks();
        for (OffMeshLink* link : m_Links) link->Invalidate();
        RefreshAgents();
    }

    const std::vector<OffMeshLink*> links = m_Links;
    for (OffMeshLink* link : links) link->UpdateLink();

    for (const Traversal& t : traversals) {
        if (t.agent >= m_Agents.size()) continue;
        dtPolyHandle handle = 0;
        if (t.staticIndex == -1) {
            // A runtime link whose component is gone has nothing to fall back on: drop the record.
            Object* object = Object::FindLoadedObject(int(t.userValue));
            if (!Object::IsDerivedFrom(object, kClassOffMeshLink)) continue;
            handle = static_cast<OffMeshLink*>(object)->GetRuntimeLink();
        } else {
            handle = mesh->staticOffMeshHandle(int(t.tile), t.staticIndex);
        }
        if (handle != 0) m_Agents[t.agent]->SetTraversedLink(handle);
    }

    const float dt = FrameDeltaTime();
    if (dt == 0.0f) return;
    if (m_HeightQuery) m_HeightQuery->ResolveTerrains();
    m_Crowd->tick(m_Profiler, dt);
    for (NavMeshAgent* agent : m_Agents) agent->UpdateState();
    for (NavMeshAgent* agent : m_Agents) agent->UpdateTransform(dt);
}

NavMeshManager* GetNavMeshManager() { return s_Manager; }

void CreateNavMeshManager() {
    if (s_Manager) return;
    InstallNavigationEngineServices();
    s_Manager = ORVAN_NEW(NavMeshManager, kMemNavigation);
    GetPlayerLoopHooks().slots[kHookNavMesh] = &NavMeshHook;
}

void DestroyNavMeshManager() {
    if (!s_Manager) return;
    ORVAN_DELETE(s_Manager, kMemNavigation);
    s_Manager = nullptr;
    dtCrowdManager::destroyJobQueries();
    RemoveNavigationEngineServices();
}
