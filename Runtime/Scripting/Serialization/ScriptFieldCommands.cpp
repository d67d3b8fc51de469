// The command functions: one template over (transfer, field kind, single or
// whole-array form), the structural commands of each transfer, and the
// tables the builder picks them from.
#include <cstring>
#include <type_traits>
#include <vector>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Corlib.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/IMGUI/GUIStyleData.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommand.h"
#include "Runtime/Scripting/Serialization/ScriptFieldSerialization.h"

namespace {

namespace kE = sr::ElementType;
using TempBytes = std::vector<uint8_t, STLAllocator<uint8_t, kMemTempAlloc>>;

// Bytes of one value of the fixed-size kinds.
constexpr int32_t kPlainSize[kScriptFieldKindCount] = {0, 1, 1,  2,  2,  4,  4,  8,  8, 4, 8, 0, 12, 8,
                                                       16, 16, 16, 64, 24, 16, 4, 4, 0, 0, 0, 0, 0};
constexpr bool IsSmallKind(int kind) { return kind >= kScriptFieldSInt8 && kind <= kScriptFieldUInt16; }
constexpr bool IsPlainKind(int kind) { return kPlainSize[kind] > 0 && kind != kScriptFieldMatrix4x4; }
constexpr bool IsBuiltinKind(int kind) { return kind >= kScriptFieldAnimationCurve && kind <= kScriptFieldGUIStyle; }

template <int Kind>
struct NativeOf {
    using Type = void;
};
template <>
struct NativeOf<kScriptFieldAnimationCurve> {
    using Type = AnimationCurve;
};
template <>
struct NativeOf<kScriptFieldGradient> {
    using Type = Gradient;
};
template <>
struct NativeOf<kScriptFieldRectOffset> {
    using Type = RectOffset;
};
template <>
struct NativeOf<kScriptFieldGUIStyle> {
    using Type = GUIStyle;
};

template <class T>
T& TransferOf(ScriptFieldRunState& state) {
    return *static_cast<T*>(state.transfer);
}

ScriptingObjectPtr NewConstructed(ScriptingClassPtr klass) {
    ScriptingObjectPtr object = klass ? ScriptingObjectNew(klass) : nullptr;
    if (object) RunDefaultConstructorLoggingException(object);
    return object;
}

// Built-in wrappers keep the address of their native value as their first field.
template <class T>
T* WrapperNative(ScriptingObjectPtr wrapper) {
    return wrapper ? *reinterpret_cast<T**>(reinterpret_cast<char*>(wrapper) + sr::kObjectHeaderSize) : nullptr;
}

void InvokeStyleAfterDeserialize(ScriptingObjectPtr wrapper) {
    if (!wrapper) return;
    ScriptingMethodPtr method =
        ScriptingClassFindMethod(ScriptingObjectGetClass(wrapper), "InternalOnAfterDeserialize", 0, 0);
    if (!method) return;
    ScriptingInvocationNoArgs invocation(method);
    invocation.target = wrapper;
    invocation.Invoke();
}

// The native value of a wrapper, a default one for null.
template <class T>
T NativeValueOf(ScriptingObjectPtr wrapper) {
    if (T* native = WrapperNative<T>(wrapper)) return *native;
    return T();
}

// Copies a value into the wrapper (made when null); null when none could be made.
template <class T>
ScriptingObjectPtr StoreNativeValue(ScriptingObjectPtr wrapper, ScriptingClassPtr klass, const T& value) {
    if (!wrapper) wrapper = NewConstructed(klass);
    T* native = WrapperNative<T>(wrapper);
    if (!native) return nullptr;
    *native = value;
    return wrapper;
}

ScriptingObjectPtr ReferenceFor(int instanceID, int options, ScriptingClassPtr expected) {
    ScriptingObjectPtr object = InstanceIDToScriptingObject(instanceID, options);
    // A wrong-class object in a typed field would break the script's own code.
    if (object && expected && !ScriptingClassIsSubclassOf(ScriptingObjectGetClass(object), expected)) return nullptr;
    return object;
}

EngineString StringOf(ScriptingObjectPtr string) {
    EngineString text = ScriptingStringToUtf8(static_cast<ScriptingStringPtr>(string));
    text.resize(std::strlen(text.c_str()));
    return text;
}

EngineString PPtrTypeName(const char* className) { return EngineString("PPtr<$") + className + ">"; }

// --- Type-tree nodes ---

void Leaf(TypeTreeTransfer& t, const char* name, const char* type, int32_t size, const void* address, int flags) {
    t.BeginTransfer(name, type, address, flags);
    t.GetActiveNode().m_ByteSize = size;
    t.EndTransfer();
}

void Floats(TypeTreeTransfer& t, const char* const* names, int count, int flags) {
    for (int i = 0; i < count; ++i) Leaf(t, names[i], "float", 4, nullptr, flags);
}

void VectorNode(TypeTreeTransfer& t, const char* name, const char* type, const char* const* names, int count,
                const void* address, int flags) {
    t.BeginTransfer(name, type, address, flags);
    t.AddMetaFlag(kMetaFlagVectorValue);
    Floats(t, names, count, 0);
    t.EndTransfer();
}

// The node of one value of a kind; alignSmall adds the padding the single
// form of the small kinds has.
void DescribeValue(TypeTreeTransfer& t, int kind, const char* name, const void* address, int flags,
                   const char* className, bool alignSmall) {
    static const char* const kXYZW[] = {"x", "y", "z", "w"};
    static const char* const kRect[] = {"x", "y", "width", "height"};
    static const char* const kRGBA[] = {"r", "g", "b", "a"};
    switch (kind) {
    case kScriptFieldSInt8: Leaf(t, name, "SInt8", 1, address, flags); break;
    case kScriptFieldUInt8: Leaf(t, name, "UInt8", 1, address, flags); break;
    case kScriptFieldSInt16: Leaf(t, name, "SInt16", 2, address, flags); break;
    case kScriptFieldUInt16: Leaf(t, name, "UInt16", 2, address, flags); break;
    case kScriptFieldInt: Leaf(t, name, "int", 4, address, flags); break;
    case kScriptFieldUInt: Leaf(t, name, "unsigned int", 4, address, flags); break;
    case kScriptFieldSInt64: Leaf(t, name, "SInt64", 8, address, flags); break;
    case kScriptFieldUInt64: Leaf(t, name, "UInt64", 8, address, flags); break;
    case kScriptFieldFloat: Leaf(t, name, "float", 4, address, flags); break;
    case kScriptFieldDouble: Leaf(t, name, "double", 8, address, flags); break;
    case kScriptFieldString:
        t.BeginTransfer(name, "string", address, flags);
        t.BeginArrayTransfer("Array", "Array", nullptr, kMetaFlagInternal);
        Leaf(t, "data", "char", 1, nullptr, 0);
        t.EndArrayTransfer();
        t.Align();
        t.EndTransfer();
        break;
    case kScriptFieldVector3: VectorNode(t, name, "Vector3f", kXYZW, 3, address, flags); break;
    case kScriptFieldVector2: VectorNode(t, name, "Vector2f", kXYZW, 2, address, flags); break;
    case kScriptFieldVector4: VectorNode(t, name, "Vector4f", kXYZW, 4, address, flags); break;
    case kScriptFieldQuaternion: VectorNode(t, name, "Quaternionf", kXYZW, 4, address, flags); break;
    case kScriptFieldRect:
        t.BeginTransfer(name, "Rectf", address, flags);
        t.SetVersion(2);
        Floats(t, kRect, 4, 0);
        t.EndTransfer();
        break;
    case kScriptFieldMatrix4x4: {
        Matrix4x4f matrix{};
        t.TransferWithTypeString(matrix, name, "Matrix4x4f", flags);
        break;
    }
    case kScriptFieldAABB:
        t.BeginTransfer(name, "AABB", address, flags);
        VectorNode(t, "m_Center", "Vector3f", kXYZW, 3, nullptr, 0);
        VectorNode(t, "m_Extent", "Vector3f", kXYZW, 3, nullptr, 0);
        t.EndTransfer();
        break;
    case kScriptFieldColor:
        t.BeginTransfer(name, "ColorRGBA", address, flags);
        t.AddMetaFlag(kMetaFlagVectorValue);
        Floats(t, kRGBA, 4, kMetaFlagInternal);
        t.EndTransfer();
        break;
    case kScriptFieldColor32:
        t.BeginTransfer(name, "ColorRGBA", address, flags);
        t.SetVersion(2);
        Leaf(t, "rgba", "unsigned int", 4, nullptr, kMetaFlagInternal);
        t.EndTransfer();
        break;
    case kScriptFieldBitField:
        t.BeginTransfer(name, "BitField", address, flags);
        t.SetVersion(2);
        Leaf(t, "m_Bits", "unsigned int", 4, nullptr, kMetaFlagInternal | kMetaFlagBitMask);
        t.EndTransfer();
        break;
    case kScriptFieldAnimationCurve: {
        AnimationCurve value;
        t.Transfer(value, name, flags);
        break;
    }
    case kScriptFieldGradient: {
        Gradient value;
        t.Transfer(value, name, flags);
        break;
    }
    case kScriptFieldRectOffset: {
        RectOffset value;
        t.Transfer(value, name, flags);
        break;
    }
    case kScriptFieldGUIStyle: {
        GUIStyle value;
        t.Transfer(value, name, flags);
        break;
    }
    case kScriptFieldPPtr: {
        const EngineString type = PPtrTypeName(className);
        t.BeginTransfer(name, type.c_str(), address, flags);
        int32_t id = 0;
        t.TransferPPtr(id);
        t.EndTransfer();
        break;
    }
    default: break;
    }
    if (alignSmall && IsSmallKind(kind)) t.Align();
}

// --- Single-field commands ---

template <class Transfer, int Kind>
void SingleField(const ScriptFieldCommand& command, ScriptFieldRunState& state) {
    Transfer& transfer = TransferOf<Transfer>(state);
    char* address = state.base ? ScriptFieldAddress(state, command.offset) : nullptr;
    if constexpr (std::is_same_v<Transfer, TypeTreeTransfer>) {
        DescribeValue(transfer, Kind, command.name, address, command.metaFlags, command.className, true);
    } else if constexpr (std::is_same_v<Transfer, RemapTransfer>) {
        if (!address) return;
        if constexpr (Kind == kScriptFieldPPtr) {
            int32_t id = ScriptingObjectGetInstanceID(sr::LoadReference(address));
            if (command.metaFlags) transfer.PushMetaFlag(command.metaFlags);
            transfer.TransferPPtr(id);
            if (command.metaFlags) transfer.PopMetaFlag();
            sr::StoreReference(address, ReferenceFor(id, transfer.GetFlags(), command.klass));
        } else if constexpr (Kind == kScriptFieldGUIStyle) {
            ScriptingObjectPtr wrapper = sr::LoadReference(address);
            if (!wrapper) wrapper = NewConstructed(command.klass);
            GUIStyle* native = WrapperNative<GUIStyle>(wrapper);
            if (!native) return;
            GUIStyle style = *native;
            transfer.Transfer(style, command.name, command.metaFlags);
            *native = style;
            sr::StoreReference(address, wrapper);
            InvokeStyleAfterDeserialize(wrapper);
        }
    } else {
        if (!address) return;
        constexpr bool kReading = Transfer::IsReading();
        if constexpr (IsPlainKind(Kind)) {
            if constexpr (kReading) transfer.GetCachedReader().Read(address, size_t(kPlainSize[Kind]));
            else transfer.GetCachedWriter().Write(address, size_t(kPlainSize[Kind]));
            if constexpr (IsSmallKind(Kind)) transfer.Align();
        } else if constexpr (Kind == kScriptFieldMatrix4x4) {
            Matrix4x4f matrix;
            std::memcpy(matrix.m_Data, address, sizeof(matrix.m_Data));
            transfer.Transfer(matrix, command.name);
            if constexpr (kReading) std::memcpy(address, matrix.m_Data, sizeof(matrix.m_Data));
        } else if constexpr (Kind == kScriptFieldString) {
            EngineString text;
            if constexpr (kReading) {
                transfer.Transfer(text, command.name);
                sr::StoreReference(address, ScriptingStringNew(text.c_str()));
            } else {
                text = StringOf(sr::LoadReference(address));
                transfer.Transfer(text, command.name);
            }
        } else if constexpr (Kind == kScriptFieldPPtr) {
            int32_t id = 0;
            if constexpr (kReading) {
                transfer.TransferPPtr(id);
                sr::StoreReference(address, ReferenceFor(id, transfer.GetFlags(), command.klass));
            } else {
                id = ScriptingObjectGetInstanceID(sr::LoadReference(address));
                transfer.TransferPPtr(id);
            }
        } else if constexpr (IsBuiltinKind(Kind)) {
            using T = typename NativeOf<Kind>::Type;
            if constexpr (kReading) {
                T value;
                transfer.Transfer(value, command.name);
                ScriptingObjectPtr wrapper = StoreNativeValue(sr::LoadReference(address), command.klass, value);
                if (!wrapper) return;
                sr::StoreReference(address, wrapper);
                if constexpr (Kind == kScriptFieldGUIStyle) InvokeStyleAfterDeserialize(wrapper);
            } else {
                T value = NativeValueOf<T>(sr::LoadReference(address));
                transfer.Transfer(value, command.name);
            }
        }
    }
}

// --- Whole-array element commands ---

int32_t MinEncodedSize(int kind) {
    switch (kind) {
    case kScriptFieldString: return 4;
    case kScriptFieldPPtr: return 8;
    case kScriptFieldAnimationCurve: return int32_t(AnimationCurve::kMinSerializedByteSize);
    case kScriptFieldGradient: return int32_t(Gradient::kMinSerializedByteSize);
    case kScriptFieldRectOffset: return int32_t(RectOffset::kMinSerializedByteSize);
    case kScriptFieldGUIStyle: return int32_t(GUIStyle::kMinSerializedByteSize);
    default: return kPlainSize[kind];
    }
}

// The stored count, guarded: -1 when refused (the reader has failed), 0
// for the block of a pending resource image (nothing is read from it).
int32_t ReadElementCount(BinaryReadTransfer& transfer, int32_t minElementSize) {
    CachedReader& reader = transfer.GetCachedReader();
    int32_t count = 0;
    if (reader.GetPendingResourceImage()) {
        int32_t offset = 0;
        reader.ReadValue(count);
        reader.ReadValue(offset);
        const size_t size = count < 0 ? ~size_t(0) : size_t(count) * size_t(minElementSize);
        reader.FetchResourceImageData(offset < 0 ? ~size_t(0) : size_t(offset), size);
        reader.SetPendingResourceImage(nullptr);
        return 0;
    }
    reader.ReadValue(count);
    if (count == 0) return 0;
    if (!reader.CheckCount(count, size_t(minElementSize < 1 ? 1 : minElementSize))) return -1;
    return count;
}

// Replaces the view's array when its length differs from count.
void FitArray(ScriptArrayView& view, ScriptingClassPtr elementClass, int32_t count) {
    if (view.length == count && view.array) return;
    view.array = ScriptingArrayNew(elementClass, ScriptingClassArrayElementSize(elementClass), count);
    view.length = view.array ? count : -1;
}

template <class Transfer, int Kind>
void ArrayElements(const ScriptFieldCommand& command, ScriptFieldRunState& state) {
    Transfer& transfer = TransferOf<Transfer>(state);
    ScriptArrayView& view = *state.view;
    ScriptingClassPtr element = command.selectionClass;
    const int32_t elementSize = ScriptingClassArrayElementSize(element);
    if constexpr (std::is_same_v<Transfer, TypeTreeTransfer>) {
        char* address = state.base ? ScriptFieldAddress(state, command.offset) : nullptr;
        transfer.BeginTransfer(command.name, "vector", address, command.metaFlags);
        transfer.BeginArrayTransfer("Array", "Array", nullptr, 0);
        DescribeValue(transfer, Kind, "data", nullptr, 0, ScriptingClassGetName(element), false);
        transfer.EndArrayTransfer();
        if constexpr (Kind == kScriptFieldUInt8) transfer.Align();
        transfer.EndTransfer();
        if constexpr (IsSmallKind(Kind)) transfer.Align();
    } else if constexpr (std::is_same_v<Transfer, RemapTransfer>) {
        if (!view.array) return;
        if (command.metaFlags) transfer.PushMetaFlag(command.metaFlags);
        for (int32_t i = 0; i < view.length; ++i) {
            if constexpr (Kind == kScriptFieldPPtr) {
                int32_t id = ScriptingObjectGetInstanceID(ScriptingArrayGetReference(view.array, i));
                transfer.TransferPPtr(id);
                ScriptingArraySetReference(view.array, i, ReferenceFor(id, transfer.GetFlags(), element));
            } else if constexpr (Kind == kScriptFieldGUIStyle) {
                ScriptingObjectPtr wrapper = ScriptingArrayGetReference(view.array, i);
                GUIStyle style = NativeValueOf<GUIStyle>(wrapper);
                transfer.Transfer(style, "data");
                if ((wrapper = StoreNativeValue(wrapper, element, style))) ScriptingArraySetReference(view.array, i, wrapper);
            }
        }
        if (command.metaFlags) transfer.PopMetaFlag();
        if constexpr (Kind == kScriptFieldGUIStyle)
            for (int32_t i = 0; i < view.length; ++i) InvokeStyleAfterDeserialize(ScriptingArrayGetReference(view.array, i));
    } else if constexpr (Transfer::IsReading()) {
        const int32_t count = ReadElementCount(transfer, MinEncodedSize(Kind));
        if (count < 0) {
            view.refused = true;
            return;
        }
        if constexpr (IsPlainKind(Kind)) {
            TempBytes block(size_t(count) * size_t(kPlainSize[Kind]));
            if (count > 0) transfer.GetCachedReader().Read(block.data(), block.size());
            if constexpr (IsSmallKind(Kind)) transfer.Align();
            FitArray(view, element, count);
            if (!view.array) return;
            for (int32_t i = 0; i < count; ++i)
                std::memcpy(ScriptingArrayElementPtr(view.array, i, elementSize), block.data() + size_t(i) * kPlainSize[Kind],
                            size_t(kPlainSize[Kind]));
        } else if constexpr (Kind == kScriptFieldMatrix4x4) {
            std::vector<Matrix4x4f, STLAllocator<Matrix4x4f, kMemTempAlloc>> values(static_cast<size_t>(count));
            for (Matrix4x4f& m : values) transfer.Transfer(m, "data");
            FitArray(view, element, count);
            if (!view.array) return;
            for (int32_t i = 0; i < count; ++i)
                std::memcpy(ScriptingArrayElementPtr(view.array, i, elementSize), values[size_t(i)].m_Data, 64);
        } else if constexpr (Kind == kScriptFieldString) {
            std::vector<EngineString, STLAllocator<EngineString, kMemTempAlloc>> values(static_cast<size_t>(count));
            for (EngineString& s : values) transfer.Transfer(s, "data");
            FitArray(view, element, count);
            if (!view.array) return;
            for (int32_t i = 0; i < count; ++i)
                ScriptingArraySetReference(view.array, i, ScriptingStringNew(values[size_t(i)].c_str()));
        } else if constexpr (Kind == kScriptFieldPPtr) {
            std::vector<int32_t, STLAllocator<int32_t, kMemTempAlloc>> ids(static_cast<size_t>(count));
            for (int32_t& id : ids) transfer.TransferPPtr(id);
            FitArray(view, element, count);
            if (!view.array) return;
            for (int32_t i = 0; i < count; ++i)
                ScriptingArraySetReference(view.array, i, ReferenceFor(ids[size_t(i)], transfer.GetFlags(), element));
        } else if constexpr (IsBuiltinKind(Kind)) {
            using T = typename NativeOf<Kind>::Type;
            std::vector<T, STLAllocator<T, kMemTempAlloc>> values(static_cast<size_t>(count));
            for (T& v : values) transfer.Transfer(v, "data");
            FitArray(view, element, count);
            if (!view.array) return;
            for (int32_t i = 0; i < count; ++i) {
                ScriptingObjectPtr wrapper =
                    StoreNativeValue(ScriptingArrayGetReference(view.array, i), element, values[size_t(i)]);
                if (wrapper) ScriptingArraySetReference(view.array, i, wrapper);
            }
            if constexpr (Kind == kScriptFieldGUIStyle)
                for (int32_t i = 0; i < count; ++i) InvokeStyleAfterDeserialize(ScriptingArrayGetReference(view.array, i));
        }
    } else {
        CachedWriter& writer = transfer.GetCachedWriter();
        const int32_t count = view.array ? view.length : 0;
        writer.WriteValue(count);
        for (int32_t i = 0; i < count; ++i) {
            void* slot = ScriptingArrayElementPtr(view.array, i, elementSize);
            if constexpr (IsPlainKind(Kind)) {
                writer.Write(slot, size_t(kPlainSize[Kind]));
            } else if constexpr (Kind == kScriptFieldMatrix4x4) {
                Matrix4x4f m;
                std::memcpy(m.m_Data, slot, 64);
                transfer.Transfer(m, "data");
            } else if constexpr (Kind == kScriptFieldString) {
                EngineString text = StringOf(ScriptingArrayGetReference(view.array, i));
                transfer.Transfer(text, "data");
            } else if constexpr (Kind == kScriptFieldPPtr) {
                int32_t id = ScriptingObjectGetInstanceID(ScriptingArrayGetReference(view.array, i));
                transfer.TransferPPtr(id);
            } else if constexpr (IsBuiltinKind(Kind)) {
                using T = typename NativeOf<Kind>::Type;
                T value = NativeValueOf<T>(ScriptingArrayGetReference(view.array, i));
                transfer.Transfer(value, "data");
            }
        }
        if constexpr (IsSmallKind(Kind)) transfer.Align();
    }
}

// --- Arrays and lists as fields ---

// One array or list field of a base: where its items are and how they go back.
class ArrayAccessor {
public:
    ArrayAccessor(const ScriptFieldCommand& command, const ScriptFieldRunState& state)
        : m_FieldAddress(ScriptFieldAddress(state, command.offset)),
          m_IsArray(command.klass && command.klass->IsArray()) {
        if (m_IsArray) return;
        m_List = sr::LoadReference(m_FieldAddress);
        // A null list field gets a list that only Set stores.
        if (!m_List) m_List = NewConstructed(command.klass);
        if (ScriptingFieldPtr items = sr::GetGenericListItemsField(command.klass)) m_ItemsOffset = ScriptingFieldGetOffset(items);
    }

    ScriptArrayView Get() const {
        ScriptArrayView view;
        if (m_IsArray) {
            view.array = static_cast<ScriptingArrayPtr>(sr::LoadReference(m_FieldAddress));
            view.length = view.array ? ScriptingArrayLength(view.array) : -1;
        } else if (m_List && m_ItemsOffset > 0) {
            view.array = static_cast<ScriptingArrayPtr>(sr::LoadReference(ListItemsSlot()));
            view.length = view.array ? *ListCountSlot() : -1;
            // A count the items cannot hold is not trusted.
            if (view.array && (view.length < 0 || view.length > ScriptingArrayLength(view.array)))
                view.length = ScriptingArrayLength(view.array);
        }
        return view;
    }

    void Set(const ScriptArrayView& view) {
        if (m_IsArray) {
            sr::StoreReference(m_FieldAddress, view.array);
        } else if (m_List && m_ItemsOffset > 0) {
            sr::StoreReference(ListItemsSlot(), view.array);
            *ListCountSlot() = view.length;
            sr::StoreReference(m_FieldAddress, m_List);
        }
    }

private:
    char* ListItemsSlot() const { return reinterpret_cast<char*>(m_List) + m_ItemsOffset; }
    int32_t* ListCountSlot() const { return reinterpret_cast<int32_t*>(ListItemsSlot() + sizeof(void*)); }

    char* m_FieldAddress;
    bool m_IsArray;
    ScriptingObjectPtr m_List = nullptr;
    int32_t m_ItemsOffset = 0;
};

template <class Transfer>
void ArrayRunner(const ScriptFieldCommand& command, ScriptFieldRunState& state) {
    ScriptArrayView view;
    ArrayAccessor* accessor = nullptr;
    alignas(ArrayAccessor) unsigned char storage[sizeof(ArrayAccessor)];
    if (state.base) {
        accessor = new (storage) ArrayAccessor(command, state);
        view = accessor->Get();
    }
    constexpr bool kReplacesNull = Transfer::IsWriting() || Transfer::IsRemapping();
    if (kReplacesNull && view.length == -1) {
        view.array = ScriptingArrayNew(command.selectionClass, ScriptingClassArrayElementSize(command.selectionClass), 0);
        view.length = view.array ? 0 : -1;
    }
    ScriptArrayView* saved = state.view;
    state.view = &view;
    command.elementFunction(command, state);
    state.view = saved;
    if (accessor && !view.refused && view.length != -1) {
        if constexpr (Transfer::IsReading()) accessor->Set(view);
        if constexpr (Transfer::IsRemapping())
            if (TransferOf<RemapTransfer>(state).AssignsIDs()) accessor->Set(view);
    }
    if (accessor) accessor->~ArrayAccessor();
}

// --- Nested classes ---

// The instance a nested record list runs on; false when none could be made.
bool NestedState(ScriptingClassPtr klass, bool valueType, char* address, bool hasBase, ScriptFieldRunState& nested) {
    nested.klass = klass;
    nested.view = nullptr;
    if (hasBase) {
        if (valueType) {
            nested.baseIsObject = false;
            nested.base = address;
            return true;
        }
        ScriptingObjectPtr object = sr::LoadReference(address);
        if (!object) {
            object = NewConstructed(klass);
            if (object) sr::StoreReference(address, object);
        }
        nested.baseIsObject = true;
        nested.base = reinterpret_cast<char*>(object);
        return object != nullptr;
    }
    nested.baseIsObject = true;
    if (valueType) {
        nested.base = nullptr;
        return true;
    }
    ScriptingObjectPtr object = ScriptingObjectNew(klass);
    nested.base = reinterpret_cast<char*>(object);
    return object != nullptr;
}

template <class Transfer>
void NestedClass(const ScriptFieldCommand& command, ScriptFieldRunState& state) {
    const ScriptFieldCommand* first = state.next;
    const ScriptFieldCommand* last = first + command.subCommandCount;
    state.next = last;
    char* address = state.base ? ScriptFieldAddress(state, command.offset) : nullptr;
    ScriptFieldRunState nested = state;
    const bool made = NestedState(command.klass, command.typeCode == kE::kValueType, address, state.base != nullptr, nested);
    if constexpr (std::is_same_v<Transfer, TypeTreeTransfer>) {
        Transfer& transfer = TransferOf<Transfer>(state);
        transfer.BeginTransfer(command.name, command.className, address, command.metaFlags);
        if (made) RunScriptFieldCommands(first, last, nested);
        transfer.EndTransfer();
    } else if constexpr (std::is_same_v<Transfer, RemapTransfer>) {
        Transfer& transfer = TransferOf<Transfer>(state);
        if (!made) return;
        if (command.metaFlags) transfer.PushMetaFlag(command.metaFlags);
        RunScriptFieldCommands(first, last, nested);
        if (command.metaFlags) transfer.PopMetaFlag();
    } else {
        if (made) RunScriptFieldCommands(first, last, nested);
    }
}

template <class Transfer>
void NestedClassArray(const ScriptFieldCommand& command, ScriptFieldRunState& state) {
    Transfer& transfer = TransferOf<Transfer>(state);
    const ScriptFieldCommand* first = state.next;
    const ScriptFieldCommand* last = first + command.subCommandCount;
    state.next = last;
    ScriptingClassPtr element = command.selectionClass;
    const bool valueType = ScriptingClassIsValueType(element);
    ScriptArrayView& view = *state.view;
    if constexpr (std::is_same_v<Transfer, TypeTreeTransfer>) {
        char* address = state.base ? ScriptFieldAddress(state, command.offset) : nullptr;
        transfer.BeginTransfer(command.name, command.elementClassName, address, command.metaFlags);
        transfer.BeginArrayTransfer("Array", "Array", nullptr, 0);
        transfer.BeginTransfer("data", "Generic Script", nullptr, 0);
        ScriptFieldRunState nested = state;
        nested.baseIsObject = true;
        nested.base = nullptr;
        nested.klass = nullptr;
        nested.view = nullptr;
        RunScriptFieldCommands(first, last, nested);
        transfer.EndTransfer();
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
        return;
    } else {
        if constexpr (Transfer::IsReading()) {
            if (transfer.GetCachedReader().GetPendingResourceImage()) {
                ReadElementCount(transfer, 1);
                view.refused = true;
                return;
            }
            const int32_t count = ReadElementCount(transfer, 1);
            if (count < 0) {
                view.refused = true;
                return;
            }
            FitArray(view, element, count);
        } else if constexpr (Transfer::IsWriting()) {
            transfer.GetCachedWriter().WriteValue(int32_t(view.array ? view.length : 0));
        }
        if (!view.array) return;
        if constexpr (Transfer::IsRemapping())
            if (command.metaFlags) transfer.PushMetaFlag(command.metaFlags);
        const int32_t elementSize = ScriptingClassArrayElementSize(element);
        for (int32_t i = 0; i < view.length; ++i) {
            ScriptFieldRunState nested = state;
            nested.klass = element;
            nested.view = nullptr;
            if (valueType) {
                nested.baseIsObject = false;
                nested.base = static_cast<char*>(ScriptingArrayElementPtr(view.array, i, elementSize));
            } else {
                ScriptingObjectPtr object = ScriptingArrayGetReference(view.array, i);
                if (!object) {
                    object = NewConstructed(element);
                    if (object) ScriptingArraySetReference(view.array, i, object);
                }
                if (!object) continue;
                nested.baseIsObject = true;
                nested.base = reinterpret_cast<char*>(object);
            }
            RunScriptFieldCommands(first, last, nested);
        }
        if constexpr (Transfer::IsRemapping())
            if (command.metaFlags) transfer.PopMetaFlag();
    }
}

// --- Callbacks ---

template <class Transfer>
void Callback(const ScriptFieldCommand& command, ScriptFieldRunState& state) {
    bool call = false;
    if constexpr (std::is_same_v<Transfer, TypeTreeTransfer>) call = false;
    else if constexpr (Transfer::IsReading()) call = command.afterDeserialize != 0;
    else if constexpr (Transfer::IsWriting()) call = command.beforeSerialize != 0;
    else call = command.beforeSerialize != 0 || TransferOf<RemapTransfer>(state).AssignsIDs();
    // Embedded values have no object to call on.
    if (!call || !state.base || !state.baseIsObject) return;
    ScriptingInvocationNoArgs invocation(command.method);
    invocation.target = reinterpret_cast<ScriptingObjectPtr>(state.base);
    invocation.Invoke();
}

template <class Transfer, int... Kinds>
ScriptFieldCommandTable MakeTable(std::integer_sequence<int, Kinds...>) {
    ScriptFieldCommandTable table{};
    ((table.single[Kinds] = Kinds == 0 ? nullptr : &SingleField<Transfer, Kinds>), ...);
    ((table.array[Kinds] = Kinds == 0 ? nullptr : &ArrayElements<Transfer, Kinds>), ...);
    table.callback = &Callback<Transfer>;
    table.nestedClass = &NestedClass<Transfer>;
    table.arrayRunner = &ArrayRunner<Transfer>;
    table.nestedClassArray = &NestedClassArray<Transfer>;
    return table;
}

template <class Transfer>
const ScriptFieldCommandTable& TableOf() {
    static const ScriptFieldCommandTable table =
        MakeTable<Transfer>(std::make_integer_sequence<int, kScriptFieldKindCount>{});
    return table;
}

}  // namespace

const ScriptFieldCommandTable& GetScriptFieldCommandTable(uint16_t key) {
    switch (key) {
    case kScriptTransferRead: return TableOf<BinaryReadTransfer>();
    case kScriptTransferWrite: return TableOf<BinaryWriteTransfer>();
    case kScriptTransferTypeTree: return TableOf<TypeTreeTransfer>();
    default: return TableOf<RemapTransfer>();
    }
}
