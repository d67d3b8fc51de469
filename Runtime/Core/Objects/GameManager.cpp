#include "Runtime/Core/Objects/GameManager.h"

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

GameManager::GameManager(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}

GameManager::~GameManager() {
    // A destroyed manager must never be found through the table again.
    ManagerTable& table = GetManagerTable();
    for (int slot = 0; slot < kManagerCount; ++slot)
        if (table.managers[slot] == this) SetManagerByIndex(slot, nullptr);
}

void GameManager::OnPlayerQuit() {}
void GameManager::PlayerLoopUpdate() {}

LevelGameManager::LevelGameManager(MemoryLabel label, ObjectCreationMode mode) : GameManager(label, mode) {}
LevelGameManager::~LevelGameManager() = default;
const char* LevelGameManager::GetName() const { return GetClassName(); }

void LevelGameManager::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginTransfer("Base", kClassName, this, 0);
    transfer.EndTransfer();
}

GlobalGameManager::GlobalGameManager(MemoryLabel label, ObjectCreationMode mode) : GameManager(label, mode) {}
GlobalGameManager::~GlobalGameManager() = default;
const char* GlobalGameManager::GetName() const { return GetClassName(); }

void GlobalGameManager::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginTransfer("Base", kClassName, this, 0);
    transfer.EndTransfer();
}

ORVAN_DEFINE_OBJECT_PRODUCE(GameManager)
ORVAN_DEFINE_OBJECT_PRODUCE(LevelGameManager)
ORVAN_DEFINE_OBJECT_PRODUCE(GlobalGameManager)
