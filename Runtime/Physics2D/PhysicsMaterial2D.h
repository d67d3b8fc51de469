#pragma once
#include "Runtime/Core/Objects/NamedObject.h"

// Friction and bounciness of the 2D fixtures made with it (class 62).
class PhysicsMaterial2D : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(PhysicsMaterial2D, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    PhysicsMaterial2D(MemoryLabel label, ObjectCreationMode mode);

    void CheckConsistency() override;
    void Reset() override;

    float friction = 0.4f;
    float bounciness = 0;
};
