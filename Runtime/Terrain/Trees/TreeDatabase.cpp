#include "Runtime/Terrain/Trees/TreeDatabase.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Terrain/TerrainData.h"

void TreeDatabase::RefreshPrototypes() {
    if (m_Owner) m_Owner->NotifyUsers(kRebuildEverything);
}

void TreeDatabase::ValidateTrees() {
    const int prototypes = int(m_TreePrototypes.size());
    std::set<int> removed;
    std::vector<TreeInstance> kept;
    kept.reserve(m_TreeInstances.size());
    for (TreeInstance instance : m_TreeInstances) {
        instance.position.x = std::clamp(instance.position.x, 0.0f, 1.0f);
        instance.position.y = std::clamp(instance.position.y, 0.0f, 1.0f);
        instance.position.z = std::clamp(instance.position.z, 0.0f, 1.0f);
        if (instance.index < 0 || instance.index >= prototypes) {
            removed.insert(instance.index);
            continue;
        }
        kept.push_back(instance);
    }
    if (kept.size() != m_TreeInstances.size()) m_TreeInstances = kept;
    else std::copy(kept.begin(), kept.end(), m_TreeInstances.begin());
    for (int index : removed) {
        char text[96];
        std::snprintf(text, sizeof text, "Tree removed: invalid prototype index %d", index);
        ErrorString(text);
    }
}
