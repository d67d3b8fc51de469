#include "Runtime/Graphics/Culling/SceneSettings.h"

#include <cstring>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Graphics/Culling/CullingScene.h"

namespace {
OcclusionPortalBindFunction s_BindPortal = nullptr;
}  // namespace

SceneSettings::SceneSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

SceneSettings::~SceneSettings() {
    // The scene must let go of the database before its memory goes.
    if (CullingScene* scene = FindCullingScene())
        if (m_Database && scene->GetOcclusionDatabase() == m_Database && scene->GetOcclusionCompanion() == m_Companion)
            scene->RequestOcclusionReload();
    ReleaseDatabase();
}

void SceneSettings::ReleaseDatabase() {
    occlusion::Database::Release(m_Database);
    m_Database = nullptr;
}

bool SceneSettings::SetOcclusionData(const uint8_t* bytes, size_t size) {
    // A database the scene still holds is detached before it is released.
    if (CullingScene* scene = FindCullingScene())
        if (m_Database && scene->GetOcclusionDatabase() == m_Database) scene->RequestOcclusionReload();
    ReleaseDatabase();
    if (size > 0) {
        occlusion::LoadStatus status = occlusion::kInvalid;
        m_Database = occlusion::Database::Load(bytes, size, &status);
        if (status == occlusion::kOldFormat)
            LogMessage("Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data.",
                       0, __FILE__, __LINE__, kLogWarning, GetInstanceID(), 0);
    }
    m_Companion = 0;
    return m_Database != nullptr;
}

template <class TransferFunction>
void SceneSettings::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    DynamicArray<uint8_t> data(kMemTempAlloc);
    if constexpr (TransferFunction::IsWriting()) {
        if (m_Database) {
            data.ResizeUninitialized(m_Database->GetSize());
            std::memcpy(data.data(), m_Database->GetBytes(), m_Database->GetSize());
        }
    }
    transfer.Transfer(data, "m_PVSData");
    transfer.Align();
    if constexpr (TransferFunction::IsReading()) SetOcclusionData(data.data(), data.size());
    transfer.Transfer(m_PVSObjectsArray, "m_PVSObjectsArray");
    transfer.Transfer(m_PVSPortalsArray, "m_PVSPortalsArray");
}

ORVAN_DEFINE_TRANSFER(SceneSettings)

void SceneSettings::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    GetCullingScene().RequestOcclusionReload();
}

void SceneSettings::InitializeClass() { CreateCullingScene(); }

void SceneSettings::CleanupClass() {
    if (CullingScene* scene = FindCullingScene()) {
        scene->ClearIntermediateRenderers(0);
        scene->DetachOcclusionData();
    }
    DestroyCullingScene();
}

SceneSettings* GetSceneSettings() {
    Object* manager = GetManagerByIndex(kManagerSceneSettings);
    return Object::IsDerivedFrom(manager, kClassSceneSettings) ? static_cast<SceneSettings*>(manager) : nullptr;
}

void SetOcclusionPortalBindFunction(OcclusionPortalBindFunction function) { s_BindPortal = function; }
OcclusionPortalBindFunction GetOcclusionPortalBindFunction() { return s_BindPortal; }

ORVAN_DEFINE_OBJECT_PRODUCE(SceneSettings)
