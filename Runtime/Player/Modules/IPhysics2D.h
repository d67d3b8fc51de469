#pragma once

// The 2D physics manager as installed by its module. Nothing in the player
// calls through the slot: the module drives itself through its two player
// loop hooks.
class IPhysics2D {
public:
    virtual ~IPhysics2D() = default;
    virtual void FixedUpdate() = 0;
    virtual void DynamicUpdate() = 0;
};

void SetIPhysics2D(IPhysics2D* physics2D);
