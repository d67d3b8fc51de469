#include "Runtime/Core/Objects/EventManager.h"

#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

namespace {

constexpr int kEntryBlockSize = 24;
constexpr int kEntryBubbleSize = 4096;
static_assert(sizeof(ObjectEventEntry) <= size_t(kEntryBlockSize));

EventManager* s_EventManager = nullptr;

}  // namespace

EventManager::EventManager() : m_Pool(false, "EventManager", kEntryBlockSize, kEntryBubbleSize, kMemPoolAlloc) {}

ObjectEventEntry* EventManager::AllocateEntry() { return static_cast<ObjectEventEntry*>(m_Pool.Allocate()); }

void EventManager::FreeEntry(ObjectEventEntry* entry) { m_Pool.Deallocate(entry); }

EventManager* GetEventManager() { return s_EventManager; }

void CreateEventManager() {
    if (!s_EventManager) s_EventManager = ORVAN_NEW(EventManager, kMemManager);
}

void DestroyEventManager() {
    ORVAN_DELETE(s_EventManager, kMemManager);
    s_EventManager = nullptr;
}

void RegisterEventManager(ModuleRegistry& registry) {
    registry.AddStartupPair(&CreateEventManager, &DestroyEventManager);
}
