#pragma once
#include "Runtime/Core/Objects/IntrusiveList.h"

class Animation;
class ModuleRegistry;

// The animation module: its eight classes (Animation, AnimationClip and
// Motion built; the animator classes as rows), the type-tree cache of the
// curve bindings, the legacy update lists, player-loop slots 12 and 13 and
// the network-state provider. Animation's class initialisation starts the
// lists and the provider (AnimationModuleStartup), its clean-up stops them.
void RegisterAnimationModule(ModuleRegistry& registry);

// The two update lists of legacy components: the frame list, and the
// physics list of those that animate physics (updated in the fixed step).
struct LegacyAnimationLists {
    List<Animation> frame;
    List<Animation> physics;
};
// Null outside the module's start-up and shut-down.
LegacyAnimationLists* GetLegacyAnimationLists();

// Creates the lists, fills slots 12 and 13 with UpdateLegacyAnimations,
// points the states' clock at the time manager, hands clip events to
// FireAnimationEvent (AnimationEventDelivery.h) and installs the provider.
void AnimationModuleStartup();
// Unlinks every component of both lists (physics first), frees them and
// removes the provider.
void AnimationModuleShutdown();

// One legacy step: the physics list in a fixed step, the frame list
// otherwise, each component updated with the time manager's current time.
// A component taken out of the list during the walk is not visited; one
// added is visited in the next walk.
void UpdateLegacyAnimations();

// The clock the legacy step reads: the current time and whether a fixed
// step runs. Null restores the time manager's.
struct LegacyAnimationClock {
    double (*now)();
    bool (*inFixedStep)();
};
void SetLegacyAnimationClock(const LegacyAnimationClock* clock);

void CreateAnimationStateNetworkProvider();
void DestroyAnimationStateNetworkProvider();
