#pragma once
#include <cstdint>
#include <span>

#include "Runtime/Core/Objects/AfterLoadBuckets.h"
#include "Runtime/Core/Objects/Object.h"

// The one table of the engine's classes: a row per class ID with its base,
// name and abstract flag, its place in the order the class callbacks are
// registered, and the class callbacks it has. The core has the rows of its
// own classes; each module adds its classes' rows through its registration
// (ModuleRegistry::AddClassRows). Every row registers through
// the same register function; a class's size, factory and callbacks come
// from its implementation (ClassImplementation.h) or, without one, from a
// placeholder of its nearest implemented base.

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

// The most classes one list of a class's rules names.
inline constexpr int kClassRuleListSize = 4;

// What a module says of how its class's objects are woken and combined: the
// core reads it from the rows (AfterLoadQueue, ComponentRequirements.h) and
// names no class of a module itself. Every field may keep its default.
struct ClassRules {
    // The after-load bucket of the class and of the classes derived from it.
    AfterLoadBucket afterLoadBucket = kBucketOfBase;
    // Several components of exactly this class may share a game object.
    bool allowsMultiple = false;
    // The components that this class and the classes derived from it need on
    // their game object (added before them), and those they cannot share one
    // with; a list ends at its first 0 (the root's ID, no component's). A
    // class named here whose module is not registered is passed over.
    int required[kClassRuleListSize] = {};
    int conflicting[kClassRuleListSize] = {};
};

// What a module says of one of its classes: the class's row. The ID is the
// persistent one of ClassIDs.h.
struct ClassRow {
    int classID;
    int baseClassID;  // -1 for the root
    const char* name;
    bool isAbstract;
    // The row's place in the order the class callbacks are registered (and
    // so the classes): smaller first, equal places by class ID. The root has
    // kRegisteredAsBase.
    int order;
    uint8_t callbacks;  // ClassCallbackKinds
    ClassRules rules = {};
};

// The root's order: registered as the base of the first class that needs it.
constexpr int kRegisteredAsBase = -1;

enum ClassRowKind { kConcrete, kAbstract };

// A row of a module's table: ORVAN_CLASS_ROW(Camera, Behaviour, kConcrete,
// 14, kCallbacksIC), its rules after it by name where it has any:
// ORVAN_CLASS_ROW(FlareLayer, Behaviour, kConcrete, 51, kCallbacksNone,
// .required = {kClassCamera}).
#define ORVAN_CLASS_ROW(Name, Base, Kind, Order, Callbacks, ...)                                        \
    ClassRow {                                                                                         \
        kClass##Name, kClass##Base, #Name, (Kind) == kAbstract, (Order), (Callbacks), ClassRules{__VA_ARGS__} \
    }

struct ClassTableEntry {
    int classID;
    int baseClassID;  // -1 for the root
    const char* name;
    bool isAbstract;
    int order;
    uint8_t callbacks;  // ClassCallbackKinds
    ClassRules rules;
    ClassCallback registerClass;
    // Builds a placeholder of this class when it has no implementation.
    ObjectFactory placeholderFactory;
};

// Records the rows of one module (ModuleRegistry::AddClassRows). A row whose
// ID is out of range or already has a row (the core's own or another
// module's), or whose rules name a bucket or a class ID out of range, is
// refused with an error: one class ID, one module.
void ProvideClassRows(std::span<const ClassRow> rows);
// How many rows were refused so far.
int GetRefusedClassRowCount();

// The rows known, by their order: the core's own rows always, a module's
// once it has registered.
std::span<const ClassTableEntry> GetClassTable();
const ClassTableEntry* FindClassTableEntry(int classID);

// The register callback of every row: registers the base first, then the class.
void RegisterClassFromTable(int classID);
// Builds a placeholder object for a class without implementation; null when
// no implemented base can be instantiated.
Object* ProducePlaceholderFromTable(int classID, MemoryLabel label, ObjectCreationMode mode);

// Stores the callbacks of every row but the root's, by the rows' order
// (RegisterClassCallbacks).
void RegisterClassCallbacksFromTable();
