#pragma once
#include "Runtime/Core/Memory/MemoryPool.h"
#include "Runtime/Core/Objects/Object.h"

// One entry of an object's event list: newest first.
struct ObjectEventEntry {
    Object::EventCallback callback;
    void* userData;
    ObjectEventEntry* next;
};

// Owns the fixed-size pool the event-list entries come from, so adding and
// removing callbacks (done for every renderer that changes visibility) costs
// no general allocation. Created and destroyed by its own start-up pair.
class EventManager {
public:
    EventManager();
    ObjectEventEntry* AllocateEntry();
    void FreeEntry(ObjectEventEntry* entry);
    MemoryPool& GetPool() { return m_Pool; }

private:
    MemoryPool m_Pool;
};

// Null outside the start-up pair's span.
EventManager* GetEventManager();
void CreateEventManager();
void DestroyEventManager();
