#pragma once
#include <cstdint>
#include <span>

#include "Runtime/Core/Objects/Object.h"

// The one table of the engine's classes: a row per registered class ID with
// its base, name and abstract flag, the registration list that registers it
// and the class callbacks it has. Every row registers through the same
// register function; a class's size, factory and callbacks come from its
// implementation (ClassImplementation.h) or, until it has one, from a
// placeholder of its nearest implemented base.

// The list whose run registers the row's callbacks.
enum ClassRegistrationList : int {
    kClassListNone = -1,  // the root: registered as the base of the first class that needs it
    kClassListCore = 0,
    kClassListNavigation,
    kClassListAnimation,
    kClassListPhysics,
    kClassListTerrain,
    kClassListPhysics2D,
    kClassListAudio,
    kClassListUI,
    kClassListCount
};

// Which class callbacks beyond the register callback the class has: its
// implementation supplies exactly these.
enum ClassCallbackKinds : uint8_t {
    kCallbacksNone = 0,
    kCallbacksI = 1,    // initialise
    kCallbacksP = 2,    // post-initialise
    kCallbacksC = 4,    // clean-up
    kCallbacksIC = kCallbacksI | kCallbacksC,
    kCallbacksIPC = kCallbacksI | kCallbacksP | kCallbacksC,
};

struct ClassTableEntry {
    int classID;
    int baseClassID;  // -1 for the root
    const char* name;
    bool isAbstract;
    ClassRegistrationList list;
    uint8_t callbacks;  // ClassCallbackKinds
    ClassCallback registerClass;
    // Builds a placeholder of this class when it has no implementation.
    ObjectFactory placeholderFactory;
};

// Rows in registration-list order: the root, the core list, then each module.
std::span<const ClassTableEntry> GetClassTable();
const ClassTableEntry* FindClassTableEntry(int classID);

// The register callback of every row: registers the base first, then the class.
void RegisterClassFromTable(int classID);
// Builds a placeholder object for a class without implementation; null when
// no implemented base can be instantiated.
Object* ProducePlaceholderFromTable(int classID, MemoryLabel label, ObjectCreationMode mode);

// Stores the callbacks of every row of one list (RegisterClassCallbacks).
void RunClassRegistrationList(ClassRegistrationList list);

// The module registration functions, each appending its module's pair to the
// module table (run by the table when it is first needed, in this order).
void RegisterNavMeshModule();
void RegisterAnimationModule();
void RegisterPhysicsModule();
void RegisterTerrainModule();
void RegisterPhysics2DModule();
void RegisterAudioModule();
void RegisterUIModule();

// The modules' class-registration functions (the first of each pair).
void RegisterNavMeshModuleClasses();
void RegisterAnimationModuleClasses();
void RegisterPhysicsModuleClasses();
void RegisterTerrainModuleClasses();
void RegisterPhysics2DModuleClasses();
void RegisterAudioModuleClasses();
void RegisterUIModuleClasses();
