#include "Runtime/Animation/AnimationModule.h"

#include <string>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClassRows.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEventDelivery.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorAssets.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Animation/CurveBindings.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Player/Modules/IAnimationStateNetworkProvider.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/TimeManager.h"

namespace {

LegacyAnimationLists* s_Lists = nullptr;

double TimeManagerNow() {
    const TimeManager* time = GetTimeManager();
    return time ? time->GetCurTime() : 0.0;
}

// The states of one component as 12-byte records, in state order.
class AnimationStateNetworkProvider final : public IAnimationStateNetworkProvider {
public:
    int GetNetworkedAnimationStateCount(Animation& animation) override { return animation.GetStateCount(); }

    void RetrieveNetworkedAnimationStates(Animation& animation, NetworkedAnimationState* records,
                                          int count) override {
        for (int i = 0; i < count; ++i) {
            AnimationState* state = animation.GetStateAtIndex(i);
            if (!state) return;
            // The padding is the caller's: only the three fields are written.
            records[i].enabled = state->IsEnabled();
            records[i].weight = state->GetWeight();
            records[i].time = float(state->GetTime());
        }
    }

    void AssignNetworkedAnimationStates(Animation& animation, const NetworkedAnimationState* records,
                                        int count) override {
        for (int i = 0; i < count; ++i) {
            AnimationState* state = animation.GetStateAtIndex(i);
            if (!state) return;
            state->SetEnabled(reinterpret_cast<const uint8_t*>(&records[i])[0] != 0);
            // A running fade goes on from the received weight.
            state->SetWeight(records[i].weight);
            state->SetTime(records[i].time);
        }
    }
};

AnimationStateNetworkProvider* s_Provider = nullptr;

// Material property names of curve attributes as the shaders' property IDs.
int32_t MaterialPropertyID(const char* name, size_t length) {
    return FastPropertyName().Init(std::string(name, length).c_str());
}

bool TimeManagerInFixedStep() {
    const TimeManager* time = GetTimeManager();
    return time && time->IsUsingFixedTimeStep();
}
constexpr LegacyAnimationClock kTimeManagerClock{&TimeManagerNow, &TimeManagerInFixedStep};
LegacyAnimationClock s_Clock = kTimeManagerClock;

}  // namespace

LegacyAnimationLists* GetLegacyAnimationLists() { return s_Lists; }

void CreateAnimationStateNetworkProvider() {
    if (!s_Provider) s_Provider = new AnimationStateNetworkProvider();
    SetIAnimationStateNetworkProvider(s_Provider);
}

void DestroyAnimationStateNetworkProvider() {
    if (&GetIAnimationStateNetworkProvider() == s_Provider) SetIAnimationStateNetworkProvider(nullptr);
    delete s_Provider;
    s_Provider = nullptr;
}

void AnimationModuleStartup() {
    if (!s_Lists) s_Lists = new LegacyAnimationLists();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.slots[kHookLegacyAnimationUnused] = &UpdateLegacyAnimations;
    hooks.slots[kHookLegacyAnimation] = &UpdateLegacyAnimations;
    AnimationState::SetTimeSource(&TimeManagerNow);
    AnimationClip::SetEventDispatch(&FireAnimationEvent);
    CreateAnimationStateNetworkProvider();
}

void AnimationModuleShutdown() {
    if (s_Lists) {
        s_Lists->physics.Clear();
        s_Lists->frame.Clear();
        delete s_Lists;
        s_Lists = nullptr;
    }
    AnimationState::SetTimeSource(nullptr);
    AnimationClip::SetEventDispatch(nullptr);
    DestroyAnimationStateNetworkProvider();
}

void UpdateLegacyAnimations() {
    LegacyAnimationLists* lists = s_Lists;
    if (!lists) return;
    const double now = s_Clock.now();
    List<Animation>& chosen = s_Clock.inFixedStep() ? lists->physics : lists->frame;
    // Each node goes back into the real list before its component runs; the
    // local head unlinks what is left if an update throws.
    List<Animation> pending;
    pending.SpliceAtEnd(chosen);
    while (ListNode<Animation>* node = pending.First()) {
        chosen.PushBack(*node);
        node->GetOwner()->UpdateAnimation(now);
    }
}

void SetLegacyAnimationClock(const LegacyAnimationClock* clock) { s_Clock = clock ? *clock : kTimeManagerClock; }

void RegisterAnimationModule(ModuleRegistry& registry) {
    registry.Register(&RegisterAnimationClassRows);
    registry.Register(&RegisterCoreModule);
    registry.AddClass<Animation>(&Animation::InitializeClass, nullptr, &Animation::CleanupClass);
    registry.AddClass<AnimationClip>(&AnimationClip::InitializeClass, nullptr, &AnimationClip::CleanupClass);
    registry.AddClass<Motion>();
    RegisterAnimatorAssets(registry);
    registry.AddClass<AnimatorController>(&AnimatorController::InitializeClass, nullptr,
                                          &AnimatorController::CleanupClass);
    registry.AddClass<Avatar>();
    registry.AddClass<Animator>(&Animator::InitializeClass, nullptr, &Animator::CleanupClass);
    registry.AddClass<AnimatorOverrideController>(&AnimatorOverrideController::InitializeClass, nullptr,
                                                  &AnimatorOverrideController::CleanupClass);
    registry.AddStartupPair(&CreateTypeTreeCache, &DestroyTypeTreeCache, 0);
    SetMaterialPropertyIDFunction(&MaterialPropertyID);
}
