#pragma once
#include <functional>

class MessageIdentifier;
struct MessageData;

// The controls of the core services, for tests and tools. The broadcast
// reaches the active game objects and the observers see what the player
// asks for.
namespace null_core {

// Sees every SendMessageToActiveGameObjects; empty removes it.
void SetBroadcastObserver(std::function<void(const MessageIdentifier&, const MessageData&)> observer);
// Sees every delayed-call pass with its mask.
void SetDelayedCallObserver(std::function<void(int mask)> observer);
// Empties the manager table (its objects are not deleted).
void ClearManagerTable();

}  // namespace null_core
