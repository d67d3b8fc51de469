#include "Runtime/Physics2D/PhysicsMaterial2D.h"

#include <algorithm>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

PhysicsMaterial2D::PhysicsMaterial2D(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

template <class TransferFunction>
void PhysicsMaterial2D::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(friction, "friction", kMetaFlagPlainField);
    transfer.Transfer(bounciness, "bounciness", kMetaFlagPlainField);
}

ORVAN_DEFINE_TRANSFER(PhysicsMaterial2D)
ORVAN_INSTANTIATE_TRANSFER(PhysicsMaterial2D)

void PhysicsMaterial2D::CheckConsistency() {
    Super::CheckConsistency();
    friction = std::clamp(friction, 0.0f, 100000.0f);
    bounciness = std::clamp(bounciness, 0.0f, 100000.0f);
}

void PhysicsMaterial2D::Reset() {
    Super::Reset();
    friction = 0.4f;
    bounciness = 0;
}

ORVAN_DEFINE_OBJECT_PRODUCE(PhysicsMaterial2D)
