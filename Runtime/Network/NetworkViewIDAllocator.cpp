#include "Runtime/Network/NetworkViewIDAllocator.h"

#include <algorithm>

namespace {
// Batches a player may hold beyond those of its initialisation.
constexpr int32_t kExtraBatchesPerPlayer = 4;
}  // namespace

void NetworkViewIDAllocator::Initialize(int32_t batchSize, int32_t minimumIDs, int32_t serverPlayerID,
                                        int32_t ownPlayerID) {
    m_BatchSize = batchSize;
    m_MinimumIDs = minimumIDs;
    m_ServerPlayerID = serverPlayerID;
    m_OwnPlayerID = ownPlayerID;
    m_Owners.clear();
    m_MyBatches.clear();
    m_AvailableRanges.clear();
    m_PendingRequests = 0;
}

int32_t NetworkViewIDAllocator::AllocateBatch(int32_t playerID) {
    int32_t held = int32_t(std::count(m_Owners.begin(), m_Owners.end(), playerID));
    if (held >= InitialBatchCount() + kExtraBatchesPerPlayer) return -1;
    uint64_t batch = m_Owners.size();
    uint64_t last = (batch + 1) * uint64_t(std::max(m_BatchSize, 1)) - 1;
    if (last > kMaxCompactAllocatedViewID) return -1;
    m_Owners.push_back(playerID);
    return int32_t(batch);
}

void NetworkViewIDAllocator::FeedAvailableBatch(int32_t batch) {
    m_MyBatches.push_back(batch);
    m_AvailableRanges.emplace_back(uint32_t(batch) * uint32_t(m_BatchSize), uint32_t(m_BatchSize));
}

int32_t NetworkViewIDAllocator::FindOwner(const NetworkViewID& id) const {
    if (id.m_Type == NetworkViewID::kScene) return m_ServerPlayerID;
    uint32_t batch = m_BatchSize > 0 ? id.m_ID / uint32_t(m_BatchSize) : 0;
    if (m_MyBatches.empty()) return batch < m_Owners.size() ? m_Owners[batch] : -1;
    for (int32_t mine : m_MyBatches)
        if (uint32_t(mine) == batch) return m_OwnPlayerID;
    return m_ServerPlayerID;
}

NetworkViewID NetworkViewIDAllocator::AllocateViewID() {
    for (auto& range : m_AvailableRanges) {
        // Allocated ID 0 would read as the unassigned ID: batch 0 starts at 1.
        if (range.first == 0 && range.second > 0) ++range.first, --range.second;
        if (range.second == 0) continue;
        NetworkViewID id = NetworkViewID::Allocated(range.first);
        ++range.first;
        --range.second;
        return id;
    }
    return NetworkViewID::Unassigned();
}

int32_t NetworkViewIDAllocator::AvailableIDCount() const {
    int64_t n = 0;
    for (auto& range : m_AvailableRanges) n += range.second;
    return int32_t(std::min<int64_t>(n, INT32_MAX));
}
