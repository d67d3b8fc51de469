#include "Runtime/Camera/GraphicsSettings.h"

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

GraphicsSettings::GraphicsSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
GraphicsSettings::~GraphicsSettings() = default;

template <class TransferFunction>
void GraphicsSettings::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(2);
    Super::Transfer(transfer);
    transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
}

ORVAN_DEFINE_TRANSFER(GraphicsSettings)

void GraphicsSettings::InitializeClass() { InitRenderManager(); }
void GraphicsSettings::CleanupClass() { CleanupRenderManager(); }

ORVAN_DEFINE_OBJECT_PRODUCE(GraphicsSettings)
