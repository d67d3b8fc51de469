#pragma once
// The jump attack: a down swipe in the air drives the hero straight down at
// the drop's speed. It moves as a drop; the contacts ask for its exact class
// (an enemy beaten in it counts as beaten by the attack). The attack lasts
// from the swipe to the end of the roll it lands in: JumpAttackStarted at
// its start and JumpAttackEnded when that roll runs its time out give the
// cameras the jump-attack shot meanwhile. Cut short (a hit in the air, a
// gesture that lands in another state, the roll left early) it ends the
// shot at once.
#include "Game/Cameras/CameraManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Hero/DropState.h"
#include "Game/Hero/RollState.h"

namespace Game {

class AttackState : public DropState {
    SR_CLASS(AttackState, DropState);

public:
    AttackState() = default;
    AttackState(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero, const sr::Ref<LaneChangeState>& carrier,
                float height)
        : DropState(motion, hero, carrier, nullptr, height) {}

    void Enter() override {
        DropState::Enter();
        EventBus::Send<Events::JumpAttackStarted>();
    }
    // Left in the air: the attack is over.
    void Exit() override {
        if (Height > 0) CameraManager::CutJumpAttackShot();
        DropState::Exit();
    }
    StateRef AfterLanding() override {
        const StateRef next = DropState::AfterLanding();
        if (next != nullptr && next->GetClass() == sr::ClassOf<RollState>())
            static_cast<RollState*>(next.get())->EndsJumpAttack = true;
        else
            CameraManager::CutJumpAttackShot();
        return next;
    }
};

}  // namespace Game
