#include <cstring>
#include <new>

#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Corlib.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommand.h"

namespace {

namespace kE = sr::ElementType;

constexpr const char* kFileIdentity = "Runtime/Scripting/Serialization/ScriptFieldCommandBuilder";
constexpr uint16_t kCacheKeys[4] = {kScriptTransferRead, kScriptTransferWrite, kScriptTransferTypeTree,
                                    kScriptTransferRemap};

struct FieldView {
    ScriptingFieldPtr field;
    ScriptingClassPtr klass;
    ScriptingTypePtr type;
    int32_t typeCode;
    uint32_t attributes;
    const char* name;
    uint16_t key;
    int32_t metaFlags;
    int32_t depth;
    const CommonScriptingClasses* wellKnown;
};

bool Is(ScriptingClassPtr klass, ScriptingClassPtr wellKnown) { return wellKnown && klass == wellKnown; }
bool Derives(ScriptingClassPtr klass, ScriptingClassPtr base) {
    return klass && base && ScriptingClassIsSubclassOf(klass, base);
}
bool IsDroppedNumberCode(int32_t code) {
    return code == kE::kChar || code == kE::kI2 || code == kE::kU2 || code == kE::kU4 || code == kE::kI8 ||
           code == kE::kU8;
}

int32_t ClassTypeCode(ScriptingClassPtr klass) {
    return klass ? ScriptingTypeGetTypeEnum(ScriptingClassGetType(klass)) : 0;
}

// The element class of an array or list class.
ScriptingClassPtr ElementClassOf(ScriptingClassPtr klass) {
    if (!klass) return nullptr;
    if (klass->IsArray()) return klass->ElementClass();
    if (sr::IsGenericListClass(klass) && !klass->GenericArguments().empty()) return klass->GenericArguments()[0];
    return nullptr;
}

void LogDepthError(ScriptingClassPtr klass) {
    const char* nameSpace = ScriptingClassGetNamespace(klass);
    const char* name = ScriptingClassGetName(klass);
    EngineString fullName = nameSpace && *nameSpace ? EngineString(nameSpace) + "::" + name : EngineString(name);
    EngineString text = "Serialization depth limit exceeded at '" + fullName +
                        "'. There may be an object composition cycle in one or more of your serialized classes.";
    // No script map lookup for the context object: it is only safe on the main
    // thread, and classes without a script have none anyway.
    LogMessage(text, 0, kFileIdentity, 0, kLogError, 0, 0);
}

bool IsFieldSerialized(ScriptFieldCommandList& list, ScriptingClassPtr declaring, FieldView& view) {
    view.metaFlags = kScriptFieldMetaFlags;
    if (view.attributes & (sr::FieldAttr::kStatic | sr::FieldAttr::kInitOnly | sr::FieldAttr::kNotSerialized))
        return false;
    if (IsDroppedNumberCode(view.typeCode)) return false;
    if (view.typeCode == kE::kSZArray && IsDroppedNumberCode(ClassTypeCode(ElementClassOf(view.klass)))) return false;
    const CommonScriptingClasses* wk = view.wellKnown;
    if (view.typeCode == kE::kClass) {
        if (wk && Derives(view.klass, wk->multicastDelegate)) return false;
        if (view.klass == declaring && !(wk && Derives(view.klass, wk->engineObject))) return false;
    }
    if (view.depth >= kScriptFieldDepthLimit && (view.typeCode == kE::kClass || IsArrayOrListClass(view.klass))) {
        if (!list.depthError) {
            LogDepthError(declaring);
            list.depthError = true;
        }
        return false;
    }
    if (std::strchr(view.name, '.')) return false;
    if ((view.attributes & 0xF) == sr::FieldAttr::kPublic) return true;
    if (wk && wk->serializePrivateVariables && ScriptingClassHasAttribute(declaring, wk->serializePrivateVariables))
        return true;
    return wk && wk->serializeField && ScriptingFieldHasAttribute(view.field, wk->serializeField);
}

// The kind a class and code are transferred as; logs the enum message.
ScriptFieldKind SelectKind(ScriptingClassPtr klass, int32_t code, const FieldView& view, int32_t& metaFlags,
                           bool& references) {
    switch (code) {
    case kE::kBoolean: metaFlags |= kScriptFieldBoolMetaFlag; return kScriptFieldUInt8;
    case kE::kChar: return kScriptFieldUInt16;
    case kE::kI1: return kScriptFieldSInt8;
    case kE::kU1: return kScriptFieldUInt8;
    case kE::kI2: return kScriptFieldSInt16;
    case kE::kU2: return kScriptFieldUInt16;
    case kE::kI4: return kScriptFieldInt;
    case kE::kU4: return kScriptFieldUInt;
    case kE::kI8: return kScriptFieldSInt64;
    case kE::kU8: return kScriptFieldUInt64;
    case kE::kR4: return kScriptFieldFloat;
    case kE::kR8: return kScriptFieldDouble;
    case kE::kString: return kScriptFieldString;
    default: break;
    }
    const CommonScriptingClasses* wk = view.wellKnown;
    if (wk) {
        if (Is(klass, wk->vector3)) return kScriptFieldVector3;
        if (Is(klass, wk->vector2)) return kScriptFieldVector2;
        if (Is(klass, wk->vector4)) return kScriptFieldVector4;
        if (Is(klass, wk->rect)) return kScriptFieldRect;
        if (Is(klass, wk->quaternion)) return kScriptFieldQuaternion;
        if (Is(klass, wk->matrix4x4)) return kScriptFieldMatrix4x4;
        if (Is(klass, wk->bounds)) return kScriptFieldAABB;
        if (Is(klass, wk->color)) return kScriptFieldColor;
        if (Is(klass, wk->color32)) return kScriptFieldColor32;
        if (Is(klass, wk->layerMask)) return kScriptFieldBitField;
    }
    if (klass && ScriptingClassIsEnum(klass)) {
        const sr::Type* base = klass->EnumBaseType();
        const int32_t baseCode = base ? base->TypeEnum() : 0;
        if (baseCode == kE::kI4) return kScriptFieldInt;
        if (baseCode == kE::kU1) return kScriptFieldUInt8;
        LogMessage(FormatUnsupportedEnumFieldMessage(view.field), 0, kFileIdentity, 0, kLogError, 0, 0);
        return kScriptFieldNone;
    }
    if (wk) {
        if (Is(klass, wk->animationCurve)) return kScriptFieldAnimationCurve;
        if (Is(klass, wk->gradient)) return kScriptFieldGradient;
        if (Is(klass, wk->rectOffset)) return kScriptFieldRectOffset;
        if (Is(klass, wk->guiStyle)) {
            references = true;
            return kScriptFieldGUIStyle;
        }
        if (code == kE::kClass && Derives(klass, wk->engineObject)) {
            references = true;
            return kScriptFieldPPtr;
        }
    }
    return kScriptFieldNone;
}

void FillFieldData(ScriptFieldCommand& record, const FieldView& view) {
    record.field = view.field;
    record.name = view.name;
    record.className = view.klass ? ScriptingClassGetName(view.klass) : "";
    record.klass = view.klass;
    record.typeCode = view.typeCode;
    record.offset = ScriptingFieldGetOffset(view.field);
    record.metaFlags = view.metaFlags;
}

void Append(ScriptFieldCommandList& list, const ScriptFieldCommand& record) { list.commands.push_back(record); }

void AppendNested(ScriptFieldCommandList& list, ScriptFieldCommand record, ScriptFieldCommandList& sub, uint16_t key) {
    if (IsReferencesOnlyKey(key) && sub.commands.empty()) return;
    record.subCommandCount = int32_t(sub.commands.size());
    Append(list, record);
    for (const ScriptFieldCommand& c : sub.commands) Append(list, c);
}

void CollectNested(ScriptingClassPtr klass, const FieldView& view, int32_t depth, ScriptFieldCommandList& list,
                   ScriptFieldCommandList& sub) {
    sub.depthError = list.depthError;
    CollectScriptFieldCommands(klass, view.wellKnown, depth, view.key, sub, false);
    if (sub.depthError) list.depthError = true;
}

void AddArrayCommand(const FieldView& view, ScriptFieldCommandList& list) {
    const ScriptFieldCommandTable& table = GetScriptFieldCommandTable(view.key);
    ScriptingClassPtr element = ElementClassOf(view.klass);
    if (!element) return;
    const int32_t elementCode = ClassTypeCode(element);
    ScriptFieldCommand record;
    FillFieldData(record, view);
    record.function = table.arrayRunner;
    record.selectionClass = element;
    record.selectionTypeCode = elementCode;
    bool references = false;
    const ScriptFieldKind kind = SelectKind(element, elementCode, view, record.metaFlags, references);
    if (kind != kScriptFieldNone) {
        if (IsReferencesOnlyKey(view.key) && !references) return;
        record.elementFunction = table.array[kind];
        Append(list, record);
        return;
    }
    if ((elementCode != kE::kValueType && elementCode != kE::kClass) || !IsSerializableNestedClass(element)) return;
    ScriptFieldCommandList sub;
    CollectNested(element, view, view.depth + 1, list, sub);
    record.elementFunction = table.nestedClassArray;
    record.elementClassName = ScriptingClassGetName(element);
    AppendNested(list, record, sub, view.key);
}

void AddFieldCommand(const FieldView& view, ScriptFieldCommandList& list) {
    if (IsArrayOrListClass(view.klass)) {
        AddArrayCommand(view, list);
        return;
    }
    const ScriptFieldCommandTable& table = GetScriptFieldCommandTable(view.key);
    ScriptFieldCommand record;
    FillFieldData(record, view);
    record.selectionClass = view.klass;
    record.selectionTypeCode = view.typeCode;
    bool references = false;
    const ScriptFieldKind kind = SelectKind(view.klass, view.typeCode, view, record.metaFlags, references);
    if (kind != kScriptFieldNone) {
        if (IsReferencesOnlyKey(view.key) && !references) return;
        record.function = table.single[kind];
        Append(list, record);
        return;
    }
    if ((view.typeCode != kE::kValueType && view.typeCode != kE::kClass) || !IsSerializableNestedClass(view.klass))
        return;
    ScriptFieldCommandList sub;
    CollectNested(view.klass, view, view.depth + 1, list, sub);
    record.function = table.nestedClass;
    AppendNested(list, record, sub, view.key);
}

// The class's own implementation of an interface method, found as an
// instance of the class would dispatch it.
ScriptingMethodPtr ResolveCallback(ScriptingClassPtr klass, ScriptingMethodPtr interfaceMethod) {
    for (ScriptingClassPtr c = klass; c; c = c->Parent())
        for (const sr::Method* m : c->Methods())
            if (m->IsInstance() && m->name == interfaceMethod->name && m->ParamCount() == interfaceMethod->ParamCount())
                return m;
    return nullptr;
}

void AddCallback(ScriptingClassPtr klass, const CommonScriptingClasses* wk, uint16_t key, bool before,
                 ScriptFieldCommandList& list) {
    if (!wk || !wk->iSerializationCallbackReceiver || !Derives(klass, wk->iSerializationCallbackReceiver)) return;
    ScriptingMethodPtr interfaceMethod = before ? wk->beforeSerializeCallback : wk->afterDeserializeCallback;
    if (!interfaceMethod) return;
    ScriptingMethodPtr method = ResolveCallback(klass, interfaceMethod);
    if (!method) return;
    ScriptFieldCommand record;
    record.function = GetScriptFieldCommandTable(key).callback;
    record.method = method;
    record.beforeSerialize = before ? 1 : 0;
    record.afterDeserialize = before ? 0 : 1;
    record.selectionClass = klass;
    Append(list, record);
}

ScriptFieldCommandCache* NewCache() {
    ScriptFieldCommandCache* cache = ORVAN_NEW(ScriptFieldCommandCache, kMemScriptVM);
    for (uint16_t k : kCacheKeys) cache->slots[cache->slotCount++].key = k;
    return cache;
}

ScriptFieldCommandCache::Slot* SlotOf(ScriptFieldCommandCache& cache, uint16_t key) {
    for (uint32_t i = 0; i < cache.slotCount; ++i)
        if (cache.slots[i].key == key) return &cache.slots[i];
    return nullptr;
}

}  // namespace

char* ScriptFieldAddress(const ScriptFieldRunState& state, int32_t offset) {
    return state.base + offset - (state.baseIsObject ? 0 : sr::kObjectHeaderSize);
}

bool IsSerializableNestedClass(ScriptingClassPtr klass) {
    if (!klass) return false;
    const uint32_t flags = ScriptingClassGetFlags(klass);
    if (!(flags & sr::TypeAttr::kSerializable) || (flags & (sr::TypeAttr::kAbstract | sr::TypeAttr::kInterface)))
        return false;
    const int32_t code = ClassTypeCode(klass);
    if (code == kE::kVar || code == kE::kMVar) return false;
    ScriptingImagePtr image = ScriptingClassGetImage(klass);
    if (!image || image == ScriptingGetCorlibImage()) return false;
    ScriptingManager* manager = GetScriptingManager();
    return manager && manager->GetAssemblyImageIndex(image) >= 0;
}

bool IsArrayOrListClass(ScriptingClassPtr klass) {
    return klass && (ClassTypeCode(klass) == kE::kSZArray || sr::IsGenericListClass(klass));
}

void CollectScriptFieldCommands(ScriptingClassPtr klass, const CommonScriptingClasses* wellKnown, int32_t depth,
                                uint16_t key, ScriptFieldCommandList& list, bool baseClass) {
    if (!klass) return;
    if (!baseClass) AddCallback(klass, wellKnown, key, true, list);
    ScriptingClassPtr parent = ScriptingClassGetParent(klass);
    if (parent && !(wellKnown && (parent == wellKnown->scriptBehaviour || parent == wellKnown->scriptableObject ||
                                  parent == wellKnown->systemObject)) &&
        parent != System::Object::StaticClass())
        CollectScriptFieldCommands(parent, wellKnown, depth, key, list, true);
    std::vector<ScriptingFieldPtr> fields;
    ScriptingClassGetFields(klass, fields);
    for (ScriptingFieldPtr field : fields) {
        FieldView view{};
        view.field = field;
        view.type = ScriptingFieldGetType(field);
        view.typeCode = ScriptingTypeGetTypeEnum(view.type);
        view.klass = ScriptingClassFromType(view.type);
        view.attributes = uint32_t(ScriptingFieldGetFlags(field));
        view.name = ScriptingFieldGetName(field);
        view.key = key;
        view.depth = depth;
        view.wellKnown = wellKnown;
        if (IsFieldSerialized(list, klass, view)) AddFieldCommand(view, list);
    }
    if (!baseClass) AddCallback(klass, wellKnown, key, false, list);
}

void DestroyScriptFieldCommandCache(ScriptFieldCommandCache* cache) {
    if (!cache) return;
    for (uint32_t i = 0; i < cache->slotCount; ++i)
        if (ScriptFieldCommandList* list = cache->slots[i].list.load(std::memory_order_acquire))
            ORVAN_DELETE(list, kMemScriptVM);
    ORVAN_DELETE(cache, kMemScriptVM);
}

// The class's four lists, built at once: each logs what its build meets
// (an unsupported enum once a list), the depth message only the first time.
ScriptFieldCommandCache* BuildCache(ScriptAssetCache* assetCache, bool& depthError) {
    ScriptingManager* manager = GetScriptingManager();
    const CommonScriptingClasses* wellKnown = manager ? &manager->GetCommonClasses() : nullptr;
    ScriptFieldCommandCache* cache = NewCache();
    bool logged = depthError;
    for (uint32_t i = 0; i < cache->slotCount; ++i) {
        ScriptFieldCommandList* list = ORVAN_NEW(ScriptFieldCommandList, kMemScriptVM);
        list->depthError = logged;
        CollectScriptFieldCommands(assetCache->GetClass(), wellKnown, 0, cache->slots[i].key, *list, false);
        logged = logged || list->depthError;
        cache->slots[i].list.store(list, std::memory_order_release);
    }
    cache->depthLogged.store(logged, std::memory_order_release);
    depthError = logged;
    return cache;
}

const ScriptFieldCommandList* GetScriptFieldCommands(ScriptAssetCache* assetCache, uint16_t key, bool& depthError) {
    if (!assetCache) return nullptr;
    std::atomic<ScriptFieldCommandCache*>& cacheSlot = assetCache->GetFieldCommandCacheSlot();
    ScriptFieldCommandCache* cache = cacheSlot.load(std::memory_order_acquire);
    if (!cache) {
        ScriptFieldCommandCache* fresh = BuildCache(assetCache, depthError);
        if (cacheSlot.compare_exchange_strong(cache, fresh, std::memory_order_seq_cst, std::memory_order_acquire))
            cache = fresh;
        else
            DestroyScriptFieldCommandCache(fresh);  // another thread installed the same lists first
    }
    ScriptFieldCommandCache::Slot* slot = SlotOf(*cache, key);
    const ScriptFieldCommandList* list = slot ? slot->list.load(std::memory_order_acquire) : nullptr;
    if (list && list->depthError) depthError = true;
    return list;
}

void RunScriptFieldCommands(const ScriptFieldCommand* first, const ScriptFieldCommand* end,
                            ScriptFieldRunState& state) {
    const ScriptFieldCommand* savedNext = state.next;
    const ScriptFieldCommand* savedEnd = state.end;
    state.next = first;
    state.end = end;
    while (state.next != state.end) {
        const ScriptFieldCommand& command = *state.next++;
        state.remaining = int32_t(state.end - state.next);
        command.function(command, state);
    }
    state.next = savedNext;
    state.end = savedEnd;
}
