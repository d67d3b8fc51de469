#pragma once

// Hands out allocated view IDs in numbered batches: batch n holds IDs
// n * batchSize to n * batchSize + batchSize - 1.
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Network/NetworkViewID.h"

class NetworkViewIDAllocator {
public:
    void Initialize(int32_t batchSize, int32_t minimumIDs, int32_t serverPlayerID, int32_t ownPlayerID);
    // The batches a new player receives first: enough for the minimum IDs.
    int32_t InitialBatchCount() const { return m_BatchSize > 0 ? (m_MinimumIDs - 1) / m_BatchSize + 1 : 1; }
    // The new batch's number, or -1 when the player already holds the most
    // batches a player may have, or the batch's IDs would pass the largest
    // compactly encodable ID.
    int32_t AllocateBatch(int32_t playerID);
    void FeedAvailableBatch(int32_t batch);
    int32_t FindOwner(const NetworkViewID& id) const;
    // Takes the next ID of the received ranges; the unassigned ID when none is left.
    NetworkViewID AllocateViewID();
    int32_t AvailableIDCount() const;

    int32_t m_BatchSize = 50;
    int32_t m_MinimumIDs = 100;
    int32_t m_PendingRequests = 0;
    int32_t m_OwnPlayerID = -1;
    int32_t m_ServerPlayerID = 0;
    std::vector<int32_t> m_Owners;
    std::vector<int32_t> m_MyBatches;
    std::vector<std::pair<uint32_t, uint32_t>> m_AvailableRanges;
};
