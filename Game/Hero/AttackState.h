#pragma once
// The jump attack: a down swipe in the air drives the hero straight down at
// the drop's speed. It moves as a drop; the contacts ask for its exact class
// (an enemy beaten in it counts as beaten by the attack).
#include "Game/Hero/DropState.h"

namespace Game {

class AttackState : public DropState {
    SR_CLASS(AttackState, DropState);

public:
    AttackState() = default;
    AttackState(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero, const sr::Ref<LaneChangeState>& carrier,
                float height)
        : DropState(motion, hero, carrier, nullptr, height) {}
};

}  // namespace Game
