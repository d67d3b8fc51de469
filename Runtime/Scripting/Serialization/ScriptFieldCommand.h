#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Scripting/ScriptingTypes.h"

struct CommonScriptingClasses;
class ScriptAssetCache;

// A script class's fields ride the four transfers as flat lists of command
// records built once per class from the runtime's field metadata. Each record
// is a fixed-size plain value, so a nested class's list is spliced into its
// parent's by copying and a class is one array run front to back.

// The 16-bit key of each transfer kind; bit 0 of the high byte marks the
// kinds that visit references only.
enum ScriptTransferKey : uint16_t {
    kScriptTransferRead = 1,
    kScriptTransferWrite = 3,
    kScriptTransferTypeTree = 6,
    kScriptTransferRemap = 263,
};
inline bool IsReferencesOnlyKey(uint16_t key) { return (key & 0x100) != 0; }

// The 26 kinds a field is transferred as; numbered as the data format lists them.
enum ScriptFieldKind : int {
    kScriptFieldNone = 0,
    kScriptFieldSInt8 = 1,
    kScriptFieldUInt8,
    kScriptFieldSInt16,
    kScriptFieldUInt16,
    kScriptFieldInt,
    kScriptFieldUInt,
    kScriptFieldSInt64,
    kScriptFieldUInt64,
    kScriptFieldFloat,
    kScriptFieldDouble,
    kScriptFieldString,
    kScriptFieldVector3,
    kScriptFieldVector2,
    kScriptFieldVector4,
    kScriptFieldRect,
    kScriptFieldQuaternion,
    kScriptFieldMatrix4x4,
    kScriptFieldAABB,
    kScriptFieldColor,
    kScriptFieldColor32,
    kScriptFieldBitField,
    kScriptFieldAnimationCurve,
    kScriptFieldGradient,
    kScriptFieldRectOffset,
    kScriptFieldGUIStyle,
    kScriptFieldPPtr,
    kScriptFieldKindCount
};

// Meta flags of script fields: every script field, and booleans.
constexpr int kScriptFieldMetaFlags = 0x800;
constexpr int kScriptFieldBoolMetaFlag = 0x100;
// Lists deeper than this drop class and array fields (a composition cycle).
constexpr int kScriptFieldDepthLimit = 8;

struct ScriptFieldCommand;
struct ScriptFieldRunState;
using ScriptFieldCommandFunction = void (*)(const ScriptFieldCommand& command, ScriptFieldRunState& state);

struct ScriptFieldCommand {
    ScriptFieldCommandFunction function = nullptr;
    // The field served.
    ScriptingFieldPtr field = nullptr;
    const char* name = "";
    const char* className = "";          // the class of the field's type
    ScriptingClassPtr klass = nullptr;   // the class of the field's type (array or list class for arrays)
    int32_t typeCode = 0;
    int32_t offset = 0;                  // from the object's start, header included
    int32_t metaFlags = 0;
    // The field's own class and code, or the element's in array records.
    ScriptingClassPtr selectionClass = nullptr;
    int32_t selectionTypeCode = 0;
    // Array records: the element command; for nested-class elements their class name.
    ScriptFieldCommandFunction elementFunction = nullptr;
    const char* elementClassName = "";
    // Nested-class records: how many of the following records are theirs.
    int32_t subCommandCount = 0;
    // Callback records.
    ScriptingMethodPtr method = nullptr;
    uint8_t beforeSerialize = 0;
    uint8_t afterDeserialize = 0;
};

struct ScriptFieldCommandList {
    DynamicArray<ScriptFieldCommand> commands{kMemDynamicArray};
    // The depth-limit message has been logged during this build.
    bool depthError = false;
};

// The four lists of one script class, one per kind of transfer (read, write,
// type tree, remap). Each is built the first time a transfer of its kind
// asks, published once and never changed: loading a scene reads its script
// objects and needs only the read lists.
struct ScriptFieldCommandCache {
    static constexpr int kSlotCapacity = 7;
    struct Slot {
        uint16_t key = 0;
        std::atomic<ScriptFieldCommandList*> list{nullptr};
    };
    uint32_t slotCount = 0;
    Slot slots[kSlotCapacity];
    // A build of one of the lists has logged the depth-limit message: the
    // others do not log it again.
    std::atomic<bool> depthLogged{false};
};

// The items of one array or list field: the managed items array and the
// length (-1: the field holds null). For a list the length is its count.
struct ScriptArrayView {
    ScriptingArrayPtr array = nullptr;
    int32_t length = -1;
    // Set by a reader that refused the stored count: nothing is stored back.
    bool refused = false;
};

struct ScriptFieldRunState {
    // 1: base is a managed object (offsets as they are); 0: an embedded value
    // (offsets less the object header).
    bool baseIsObject = true;
    char* base = nullptr;
    ScriptingClassPtr klass = nullptr;
    const ScriptFieldCommand* next = nullptr;
    const ScriptFieldCommand* end = nullptr;
    int32_t remaining = 0;
    void* transfer = nullptr;
    ScriptArrayView* view = nullptr;
};

// Where a field's value lives for a run state.
char* ScriptFieldAddress(const ScriptFieldRunState& state, int32_t offset);

// The walk: appends the commands of klass for the key (the class's own
// callbacks unless baseClass). The well-known table may be null (nothing
// but numbers and strings is then recognised).
void CollectScriptFieldCommands(ScriptingClassPtr klass, const CommonScriptingClasses* wellKnown, int32_t depth,
                                uint16_t key, ScriptFieldCommandList& list, bool baseClass);

// The cached list of the key; the first call for a class builds and installs
// all four lists at once. Null without a cache or for a key that has none.
// depthError is set when building the lists logged the depth message.
const ScriptFieldCommandList* GetScriptFieldCommands(ScriptAssetCache* cache, uint16_t key, bool& depthError);
// Frees a cache (with its asset cache).
void DestroyScriptFieldCommandCache(ScriptFieldCommandCache* cache);

// Runs [first, end) against the state's base with the state's transfer.
void RunScriptFieldCommands(const ScriptFieldCommand* first, const ScriptFieldCommand* end,
                            ScriptFieldRunState& state);

bool IsSerializableNestedClass(ScriptingClassPtr klass);
bool IsArrayOrListClass(ScriptingClassPtr klass);

// The command functions of one key: the single-field and whole-array forms
// of a kind, and the structural commands.
struct ScriptFieldCommandTable {
    ScriptFieldCommandFunction single[kScriptFieldKindCount];
    ScriptFieldCommandFunction array[kScriptFieldKindCount];
    ScriptFieldCommandFunction callback;
    ScriptFieldCommandFunction nestedClass;
    ScriptFieldCommandFunction arrayRunner;
    ScriptFieldCommandFunction nestedClassArray;
};
const ScriptFieldCommandTable& GetScriptFieldCommandTable(uint16_t key);
