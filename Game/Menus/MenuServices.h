#pragma once
// What the menus ask of the store: the per-object feature gate a screen
// may carry.
#include "Game/Store/Settings/FeatureRestrictions.h"
