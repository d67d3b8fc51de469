#pragma once

// Stands in for the Game Center result queue until the Game Center task
// brings it: the player loop delivers at most one queued result per frame,
// and nothing is ever queued yet.
void DeliverQueuedGameCenterCallback();
