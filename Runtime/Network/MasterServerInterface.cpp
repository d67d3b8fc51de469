#include "Runtime/Network/MasterServerInterface.h"

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

MasterServerInterface::MasterServerInterface(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode) {}

template <class TransferFunction>
void MasterServerInterface::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
}

ORVAN_DEFINE_TRANSFER(MasterServerInterface)
ORVAN_INSTANTIATE_TRANSFER(MasterServerInterface)
ORVAN_DEFINE_OBJECT_PRODUCE(MasterServerInterface)
