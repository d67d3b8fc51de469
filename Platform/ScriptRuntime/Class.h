#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/ScriptRuntime/ElementType.h"
#include "Platform/ScriptRuntime/Ref.h"

namespace System {
class Array;
class Exception;
}  // namespace System

namespace sr {

class Class;
class Image;
class Type;

// The class of a C++ type (script classes, primitives, enums, Ref<T>) and its
// type descriptor; defined in ClassBuilder.h.
template<class T>
const Class* ClassOf();
template<class T>
const Type* TypeOf();

// A type descriptor: what a field, a parameter or a return value is typed as.
class Type {
public:
    uint8_t TypeEnum() const { return m_TypeEnum; }
    // The class; for array types the array class.
    const Class* GetClass() const { return m_Class; }
    // The element class for array types, else the class.
    const Class* GetClassOrElementClass() const;
    bool IsByRef() const { return m_ByRef; }
    // The full name, "System.Int32", "Foo[]", "OrvanEngine.Vector3&".
    std::string Name() const;

private:
    friend class Class;
    uint8_t m_TypeEnum = 0;
    bool m_ByRef = false;
    const Class* m_Class = nullptr;
};

using Attributes = std::vector<Ref<System::Object>>;

// Calls one method; args is the argument-pointer array of the invocation:
// values by address, references as themselves. May throw sr::Error.
using Invoker = System::Object* (*)(System::Object* target, void** args);

struct Field {
    std::string name;
    const Type* type = nullptr;
    const Class* parent = nullptr;
    int32_t offset = 0;              // bytes from the object's start, header included
    void* staticAddress = nullptr;   // static fields only
    uint32_t flags = 0;              // FieldAttr bits
    Attributes attributes;

    bool IsStatic() const { return (flags & FieldAttr::kStatic) != 0; }
    bool IsPublic() const { return (flags & FieldAttr::kAccessMask) == FieldAttr::kPublic; }
    bool HasAttribute(const Class* attributeClass) const;
};

struct Method {
    std::string name;
    std::vector<const Type*> parameters;
    const Type* returnType = nullptr;
    const Class* klass = nullptr;
    uint32_t flags = 0;  // MethodAttr bits
    bool genericDefinition = false;
    Invoker invoker = nullptr;
    // The same call for a target whose class is exactly klass, without the
    // invoker's test of the target's class (which such a target passes);
    // null when the invoker has no such test to leave out.
    Invoker ownClassInvoker = nullptr;
    Attributes attributes;

    int ParamCount() const { return static_cast<int>(parameters.size()); }
    // Null when index is not below the count.
    const Type* ParamType(int index) const;
    bool IsInstance() const { return (flags & MethodAttr::kStatic) == 0; }
    bool HasAttribute(const Class* attributeClass) const;
    // "Namespace.Class.Name" for stack traces.
    std::string FullName() const;
};

// What a class is before its members are added.
// One named value of an enumeration.
struct EnumName {
    std::string name;
    int64_t value = 0;
};

struct ClassInit {
    std::string nameSpace;
    std::string name;
    const Class* parent = nullptr;
    uint32_t flags = TypeAttr::kPublic;
    uint8_t typeEnum = ElementType::kClass;
    bool valueType = false;
    bool isEnum = false;
    bool genericDefinition = false;
    int32_t instanceSize = 0;  // header included
    int32_t valueSize = 0;     // value types: bytes of the raw value
    const Class* elementClass = nullptr;           // array classes
    const Class* genericDefinitionClass = nullptr; // generic instances
    std::vector<const Class*> genericArguments;
    const Class* enumBase = nullptr;
    std::vector<EnumName> enumNames;  // enumerations: their named values, in declaration order
    System::Object* (*newObject)() = nullptr;             // allocation and C++ construction
    System::Object* (*box)(const void* value) = nullptr;  // value types
    System::Array* (*newArray)(int32_t length) = nullptr; // arrays of this element class
    void (*raise)(System::Object* exception) = nullptr;   // exception classes: throws
};

class Class {
public:
    explicit Class(ClassInit init);
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

    const std::string& Name() const { return m_Name; }
    const std::string& Namespace() const { return m_Namespace; }
    // "Namespace.Name", or the name alone in the global namespace.
    const std::string& FullName() const { return m_FullName; }
    // Array classes and generic instances answer their element's or
    // definition's image.
    const Image* GetImage() const;
    const Class* Parent() const { return m_Parent; }

    uint32_t Flags() const { return m_Flags; }
    bool IsValueType() const { return m_ValueType; }
    bool IsEnum() const { return m_Enum; }
    bool IsAbstract() const { return (m_Flags & TypeAttr::kAbstract) != 0; }
    bool IsInterface() const { return (m_Flags & TypeAttr::kInterface) != 0; }
    bool IsGenericDefinition() const { return m_GenericDefinition; }
    bool IsGenericInstance() const { return m_GenericDefinitionClass != nullptr; }
    bool ContainsGenericParameters() const;
    bool IsArray() const { return m_ElementClass != nullptr; }
    // A value of this class lives in a slot as a reference (not a value type).
    bool IsReferenceClass() const { return !m_ValueType && m_Type.TypeEnum() != ElementType::kVoid; }

    const Type* GetType() const { return &m_Type; }
    const Type* GetByRefType() const { return &m_ByRefType; }
    int32_t InstanceSize() const { return m_InstanceSize; }
    int32_t ValueSize() const { return m_ValueSize; }
    // Bytes one value of this class takes as an array element (8 for references).
    int32_t ArrayElementSize() const;

    const Class* ElementClass() const { return m_ElementClass; }
    const Type* GetElementType() const { return m_ElementClass ? m_ElementClass->GetType() : nullptr; }
    const Type* EnumBaseType() const { return m_EnumBase ? m_EnumBase->GetType() : nullptr; }
    // The named values of an enumeration (empty when it was given none).
    const std::vector<EnumName>& EnumNames() const { return m_EnumNames; }
    const Class* GenericDefinition() const { return m_GenericDefinitionClass; }
    const std::vector<const Class*>& GenericArguments() const { return m_GenericArguments; }

    // True when this is other, derives from it or implements interface other.
    bool IsSubclassOf(const Class* other) const;
    // IsSubclassOf(base), asked once for each generation (a number above
    // zero that the caller changes whenever its base may be another): the
    // liveness test's class test, kept with the class.
    bool IsSubclassOfKept(const Class* base, uint32_t generation) const {
        const uint32_t kept = m_KeptSubclassTest.load(std::memory_order_relaxed);
        if ((kept >> 1) == generation) return (kept & 1u) != 0;
        const bool answer = IsSubclassOf(base);
        m_KeptSubclassTest.store((generation << 1) | (answer ? 1u : 0u), std::memory_order_relaxed);
        return answer;
    }
    // The answer IsSubclassOfKept keeps for the generation: 1 or 0, or -1
    // when it has not been asked in that generation.
    int KeptSubclassAnswer(uint32_t generation) const {
        const uint32_t kept = m_KeptSubclassTest.load(std::memory_order_relaxed);
        return (kept >> 1) == generation ? static_cast<int>(kept & 1u) : -1;
    }

    const Attributes& GetAttributes() const { return m_Attributes; }
    bool HasAttribute(const Class* attributeClass) const;
    // The first attribute of exactly that class, or null.
    System::Object* GetAttribute(const Class* attributeClass) const;

    // Members the class declares itself, in declaration order.
    const std::vector<const Field*>& Fields() const { return m_Fields; }
    const std::vector<const Method*>& Methods() const { return m_Methods; }
    const std::vector<const Class*>& Interfaces() const { return m_Interfaces; }
    // Searches the base classes too; null when absent.
    const Field* FieldFromName(std::string_view name) const;

    // The one-dimensional array class of this element class.
    const Class* ArrayClass() const;
    // The reflection type object (System.Type), made on first request.
    System::Object* SystemType() const;

    bool CanCreate() const { return m_NewObject != nullptr; }
    bool IsDescribed() const { return m_Described.load(std::memory_order_acquire); }

    // Offsets of every reference slot of an instance (own and inherited
    // fields, through embedded value types); for value classes relative to
    // the raw value.
    const std::vector<int32_t>& ReferenceOffsets() const {
        return m_ReferenceOffsetsReady.load(std::memory_order_acquire) ? m_ReferenceOffsets : BuildReferenceOffsets();
    }
    // No instance holds a reference slot (ReferenceOffsets is empty): false
    // until the class is described, then kept with the class.
    bool HoldsNoReferenceSlots() const {
        const uint8_t kept = m_SlotFree.load(std::memory_order_relaxed);
        return kept ? kept == 1 : JudgeSlotFree();
    }

    // Used by the runtime and the builder.
    System::Object* (*NewObjectFunction() const)() { return m_NewObject; }
    System::Object* (*BoxFunction() const)(const void*) { return m_Box; }
    System::Array* (*NewArrayFunction() const)(int32_t) { return m_NewArray.load(std::memory_order_acquire); }
    void (*RaiseFunction() const)(System::Object*) { return m_Raise; }

private:
    friend class ClassBuilder;
    friend class Image;
    friend struct ClassRegistryAccess;
    friend const Class* ArrayClassGet(const Class*, System::Array* (*)(int32_t));

    std::string m_Name, m_Namespace, m_FullName;
    const Image* m_Image = nullptr;
    const Class* m_Parent = nullptr;
    uint32_t m_Flags = 0;
    mutable std::atomic<uint32_t> m_KeptSubclassTest{0};
    bool m_ValueType = false, m_Enum = false, m_GenericDefinition = false;
    int32_t m_InstanceSize = 0, m_ValueSize = 0;
    const Class* m_ElementClass = nullptr;
    const Class* m_GenericDefinitionClass = nullptr;
    std::vector<const Class*> m_GenericArguments;
    const Class* m_EnumBase = nullptr;
    std::vector<EnumName> m_EnumNames;
    Type m_Type, m_ByRefType;
    std::vector<const Class*> m_Ancestors;  // root first, this last

    std::deque<Field> m_FieldStore;
    std::deque<Method> m_MethodStore;
    std::vector<const Field*> m_Fields;
    std::vector<const Method*> m_Methods;
    std::vector<const Class*> m_Interfaces;
    Attributes m_Attributes;
    std::atomic<bool> m_Described{false};

    System::Object* (*m_NewObject)() = nullptr;
    System::Object* (*m_Box)(const void*) = nullptr;
    mutable std::atomic<System::Array* (*)(int32_t)> m_NewArray{nullptr};
    void (*m_Raise)(System::Object*) = nullptr;

    mutable std::atomic<const Class*> m_ArrayClass{nullptr};
    mutable std::atomic<System::Object*> m_SystemType{nullptr};
    mutable std::once_flag m_ReferenceOffsetsOnce;
    mutable std::vector<int32_t> m_ReferenceOffsets;
    mutable std::atomic<bool> m_ReferenceOffsetsReady{false};  // m_ReferenceOffsets is complete
    const std::vector<int32_t>& BuildReferenceOffsets() const;
    mutable std::atomic<uint8_t> m_SlotFree{0};  // 0 not judged yet, 1 slot-free, 2 holds slots
    bool JudgeSlotFree() const;
};

// Array class of an element class; factory, when given, makes the arrays
// (the typed C++ array of the element) if the element class has none yet.
const Class* ArrayClassGet(const Class* elementClass, System::Array* (*factory)(int32_t) = nullptr);

// The class of a script object (the header word).
inline const Class* GetClassOf(const System::Object* object) { return object ? object->GetClass() : nullptr; }

}  // namespace sr
