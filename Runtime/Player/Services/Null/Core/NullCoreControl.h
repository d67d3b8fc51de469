#pragma once
#include <functional>

class MessageIdentifier;
struct MessageData;
namespace Orvan {
class Component;
}

// The controls of the core stand-in, for tests and tools. The stand-in has
// an empty scene: a broadcast reaches nobody and no path names an object,
// unless these install what answers.
namespace null_core {

// Sees every SendMessageToActiveGameObjects; empty removes it.
void SetBroadcastObserver(std::function<void(const MessageIdentifier&, const MessageData&)> observer);
// Answers FindGameObjectByPath; empty restores "nothing found".
void SetPathFinder(std::function<Orvan::Component*(const char* path)> finder);
// Sees every delayed-call pass with its mask.
void SetDelayedCallObserver(std::function<void(int mask)> observer);
// Empties the manager table (its objects are not deleted).
void ClearManagerTable();

}  // namespace null_core
