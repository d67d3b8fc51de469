#include "Runtime/Core/Objects/GameManager.h"

#include "Runtime/Core/Objects/ClassImplementation.h"

GameManager::GameManager(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}
GameManager::~GameManager() = default;
void GameManager::OnPlayerQuit() {}
void GameManager::PlayerLoopUpdate() {}

GlobalGameManager::GlobalGameManager(MemoryLabel label, ObjectCreationMode mode) : GameManager(label, mode) {}
GlobalGameManager::~GlobalGameManager() = default;
const char* GlobalGameManager::GetName() const { return GetClassName(); }

ORVAN_IMPLEMENT_OBJECT_CLASS(GameManager, nullptr, nullptr, nullptr)
ORVAN_IMPLEMENT_OBJECT_CLASS(GlobalGameManager, nullptr, nullptr, nullptr)
