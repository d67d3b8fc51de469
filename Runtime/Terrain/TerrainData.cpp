#include "Runtime/Terrain/TerrainData.h"

#include <vector>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Terrain/TerrainManager.h"

TerrainData::TerrainData(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode),
      m_SplatDatabase(this),
      m_TreeDatabase(this),
      m_DetailDatabase(this, &m_TreeDatabase),
      m_Heightmap(this) {}

TerrainData::~TerrainData() {
    // Colliders release their shapes here, before the height field goes.
    NotifyUsers(kTerrainDataDestroyed);
    m_Users.clear();
}

template <class TransferFunction>
void TerrainData::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_SplatDatabase, "m_SplatDatabase", kMetaFlagInternal);
    transfer.Transfer(m_DetailDatabase, "m_DetailDatabase", kMetaFlagInternal);
    transfer.Transfer(m_Heightmap, "m_Heightmap", kMetaFlagInternal);
}

ORVAN_DEFINE_TRANSFER(TerrainData)
ORVAN_INSTANTIATE_TRANSFER(TerrainData)

void TerrainData::InitializeClass() { CreateTerrainManager(); }
void TerrainData::CleanupClass() { DestroyTerrainManager(); }

void TerrainData::OnAfterLoadThreaded() {
    Super::OnAfterLoadThreaded();
    m_SplatDatabase.RecalculateBasemap(false);
    m_DetailDatabase.SetDirty();
    m_DetailDatabase.PreparePreloadAtlas();
}

void TerrainData::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    m_SplatDatabase.InitializeAlphamaps(mode);
    // Mode bit 2: the threaded after-load computed the base map already.
    if (mode & 2) m_SplatDatabase.UploadBasemap();
    else m_SplatDatabase.RecalculateBasemapIfDirty();
    m_DetailDatabase.SetDirty();
    // The atlas packed on the loading thread is registered here.
    if (mode & 2) m_DetailDatabase.UpdateDetailPrototypesIfDirty();
    m_Heightmap.ValidateAfterLoad();
    m_TreeDatabase.RefreshPrototypes();
    NotifyUsers(kRebuildEverything);
    m_Heightmap.RefreshPhysics();
}

void TerrainData::CheckConsistency() {
    Super::CheckConsistency();
    m_TreeDatabase.ValidateTrees();
}

void TerrainData::AddUser(Orvan::GameObject* user) { m_Users.insert(user ? user->GetInstanceID() : 0); }
void TerrainData::RemoveUser(Orvan::GameObject* user) { m_Users.erase(user ? user->GetInstanceID() : 0); }
bool TerrainData::HasUser(Orvan::GameObject* user) const {
    return m_Users.count(user ? user->GetInstanceID() : 0) != 0;
}

void TerrainData::NotifyUsers(int flags) {
    const std::vector<int32_t> users(m_Users.begin(), m_Users.end());
    for (int32_t id : users) {
        // A handler may have disabled a terrain meanwhile.
        if (!m_Users.count(id)) continue;
        Object* object = PPtr<Object>::Resolve(id);
        if (!Object::IsDerivedFrom(object, kClassGameObject)) continue;
        MessageData data = MessageData::Int(flags);
        static_cast<Orvan::GameObject*>(object)->SendMessage(kOnTerrainChanged, data);
    }
}

ORVAN_DEFINE_OBJECT_PRODUCE(TerrainData)
