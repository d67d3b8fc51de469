#include "Runtime/Core/Objects/NamedObject.h"

#include <cstring>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/SharedStringTransfer.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

NamedObject::NamedObject(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

NamedObject::~NamedObject() { m_Name.Release(); }

template <class TransferFunction>
void NamedObject::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    TransferSharedString(transfer, m_Name, "m_Name", GetMemoryLabel());
}

ORVAN_DEFINE_TRANSFER(NamedObject)
ORVAN_INSTANTIATE_TRANSFER(NamedObject)

void NamedObject::SetName(const char* name) {
    if (!name) name = "";
    if (std::strcmp(name, m_Name.c_str()) == 0) return;
    m_Name.Assign(name, GetMemoryLabel());
}

ORVAN_DEFINE_OBJECT_PRODUCE(NamedObject)
