#pragma once
#include <cstdint>
#include <span>

#include "Runtime/Core/Objects/Object.h"

// The one table of the engine's classes: a row per class ID with its base,
// name and abstract flag, the registration list that registers it and the
// class callbacks it has. The core has the rows of its own classes and of
// the classes not built yet; each module adds its classes' rows through its
// registration (ModuleRegistry::AddClassRows). Every row registers through
// the same register function; a class's size, factory and callbacks come
// from its implementation (ClassImplementation.h) or, without one, from a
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

// What a module says of one of its classes: the class's row. The ID is the
// persistent one of ClassIDs.h.
struct ClassRow {
    int classID;
    int baseClassID;  // -1 for the root
    const char* name;
    bool isAbstract;
    ClassRegistrationList list;
    uint8_t callbacks;  // ClassCallbackKinds
};

enum ClassRowKind { kConcrete, kAbstract };

// A row of a module's table: ORVAN_CLASS_ROW(Camera, Behaviour, kConcrete,
// kClassListCore, kCallbacksIC).
#define ORVAN_CLASS_ROW(Name, Base, Kind, List, Callbacks) \
    ClassRow { kClass##Name, kClass##Base, #Name, (Kind) == kAbstract, (List), (Callbacks) }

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

// Records the rows of one module (ModuleRegistry::AddClassRows). A row whose
// ID is out of range or already has a row (the core's own, a class not built
// yet, or another module's) is refused with an error: one class ID, one
// module.
void ProvideClassRows(std::span<const ClassRow> rows);
// How many rows were refused so far.
int GetRefusedClassRowCount();

// The rows known, in the order the class lists register them: the root, the
// core list, then each module list. The core's own rows and the classes not
// built yet are always there; a module's rows once it has registered.
std::span<const ClassTableEntry> GetClassTable();
const ClassTableEntry* FindClassTableEntry(int classID);

// The register callback of every row: registers the base first, then the class.
void RegisterClassFromTable(int classID);
// Builds a placeholder object for a class without implementation; null when
// no implemented base can be instantiated.
Object* ProducePlaceholderFromTable(int classID, MemoryLabel label, ObjectCreationMode mode);

// Stores the callbacks of every row of one list (RegisterClassCallbacks).
void RunClassRegistrationList(ClassRegistrationList list);

// The module table's entries of the modules not built yet, each appending its
// module's pair to the module table (run by the table when it is first
// needed, in this order). Their class lists hold the rows of the table of
// classes not built yet; a module that is built registers through the
// module registry instead.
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
