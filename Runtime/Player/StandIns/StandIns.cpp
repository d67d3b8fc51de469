// The Game Center queue's stand-in: nothing is ever queued yet.
#include "Runtime/Player/StandIns/GameCenterQueue.h"

void DeliverQueuedGameCenterCallback() {}
