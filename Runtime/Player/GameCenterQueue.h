#pragma once
#include <string>
#include <utility>
#include <vector>

// The Game Center results that reach scripts a frame at a time: entries of a
// static method name of OrvanEngine.SocialPlatforms.GameCenter.
// GameCenterPlatform and an argument, guarded by one recursive mutex so that
// a delivered method may queue a further entry. Any thread.

// The argument that means "call without an argument".
constexpr int kGameCenterNoArgument = -1000;

// The name must be a static text: entries keep the pointer.
void QueueGameCenterCallback(const char* method, int argument);
void QueueGameCenterCallbackNoArgs(const char* method);
// The player loop's last step: under the mutex, the front entry (if any) is
// called through the scripting services and removed.
void DeliverQueuedGameCenterCallback();

// The entries in order (tests).
std::vector<std::pair<std::string, int>> PeekGameCenterCallbackQueue();
void ClearGameCenterCallbackQueue();
