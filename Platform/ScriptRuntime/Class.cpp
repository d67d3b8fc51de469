#include "Platform/ScriptRuntime/Class.h"

#include <utility>

namespace sr {

const Class* Type::GetClassOrElementClass() const {
    if (m_Class && m_Class->ElementClass()) return m_Class->ElementClass();
    return m_Class;
}

std::string Type::Name() const {
    std::string name = m_Class ? m_Class->FullName() : std::string();
    if (m_ByRef) name += '&';
    return name;
}

static bool HasExactAttribute(const Attributes& attributes, const Class* attributeClass) {
    for (const Ref<System::Object>& a : attributes)
        if (a.get() && a->GetClass() == attributeClass) return true;
    return false;
}

bool Field::HasAttribute(const Class* attributeClass) const {
    return attributeClass && HasExactAttribute(attributes, attributeClass);
}

const Type* Method::ParamType(int index) const {
    if (index < 0 || index >= ParamCount()) return nullptr;
    return parameters[static_cast<size_t>(index)];
}

bool Method::HasAttribute(const Class* attributeClass) const {
    return attributeClass && HasExactAttribute(attributes, attributeClass);
}

std::string Method::FullName() const {
    std::string text = klass ? klass->FullName() : std::string();
    if (!text.empty()) text += '.';
    return text + name;
}

Class::Class(ClassInit init)
    : m_Name(std::move(init.name)),
      m_Namespace(std::move(init.nameSpace)),
      m_Parent(init.parent),
      m_Flags(init.flags),
      m_ValueType(init.valueType),
      m_Enum(init.isEnum),
      m_GenericDefinition(init.genericDefinition),
      m_InstanceSize(init.instanceSize),
      m_ValueSize(init.valueSize),
      m_ElementClass(init.elementClass),
      m_GenericDefinitionClass(init.genericDefinitionClass),
      m_GenericArguments(std::move(init.genericArguments)),
      m_EnumBase(init.enumBase),
      m_EnumNames(std::move(init.enumNames)),
      m_NewObject(init.newObject),
      m_Box(init.box),
      m_NewArray(init.newArray),
      m_Raise(init.raise) {
    m_FullName = m_Namespace.empty() ? m_Name : m_Namespace + "." + m_Name;
    m_Type.m_TypeEnum = init.typeEnum;
    m_Type.m_Class = this;
    m_ByRefType = m_Type;
    m_ByRefType.m_ByRef = true;
    if (m_Parent) m_Ancestors = m_Parent->m_Ancestors;
    m_Ancestors.push_back(this);
}

const Image* Class::GetImage() const {
    if (m_Image) return m_Image;
    if (m_ElementClass) return m_ElementClass->GetImage();
    if (m_GenericDefinitionClass) return m_GenericDefinitionClass->GetImage();
    return nullptr;
}

bool Class::ContainsGenericParameters() const {
    uint8_t e = m_Type.TypeEnum();
    return m_GenericDefinition || e == ElementType::kVar || e == ElementType::kMVar;
}

int32_t Class::ArrayElementSize() const {
    return m_ValueType ? m_ValueSize : static_cast<int32_t>(sizeof(void*));
}

bool Class::IsSubclassOf(const Class* other) const {
    if (!other) return false;
    if (other == this) return true;
    if (!other->IsInterface()) {
        size_t depth = other->m_Ancestors.size() - 1;
        return depth < m_Ancestors.size() && m_Ancestors[depth] == other;
    }
    for (const Class* c : m_Ancestors)
        for (const Class* i : c->m_Interfaces)
            if (i->IsSubclassOf(other)) return true;
    return false;
}

bool Class::HasAttribute(const Class* attributeClass) const {
    return attributeClass && HasExactAttribute(m_Attributes, attributeClass);
}

System::Object* Class::GetAttribute(const Class* attributeClass) const {
    for (const Ref<System::Object>& a : m_Attributes)
        if (a.get() && a->GetClass() == attributeClass) return a.get();
    return nullptr;
}

const Field* Class::FieldFromName(std::string_view name) const {
    for (const Class* c = this; c; c = c->m_Parent)
        for (const Field* f : c->m_Fields)
            if (f->name == name) return f;
    return nullptr;
}

const Class* Class::ArrayClass() const {
    const Class* a = m_ArrayClass.load(std::memory_order_acquire);
    return a ? a : ArrayClassGet(this);
}

static bool IsReferenceSlot(const Field* f) {
    const Class* c = f->type ? f->type->GetClass() : nullptr;
    if (!c || c->IsValueType()) return false;
    switch (f->type->TypeEnum()) {
    case ElementType::kString:
    case ElementType::kClass:
    case ElementType::kObject:
    case ElementType::kSZArray:
    case ElementType::kArray:
    case ElementType::kGenericInst:
        return true;
    default:
        return false;
    }
}

const std::vector<int32_t>& Class::BuildReferenceOffsets() const {
    static const std::vector<int32_t> kNone;
    // Members arrive when the class is described (image registration); an
    // answer given before that would stay wrong, so none is cached.
    if (!IsDescribed()) return kNone;
    std::call_once(m_ReferenceOffsetsOnce, [this] {
        // A value class's field offsets count the header that a boxed copy has.
        const int32_t rebase = m_ValueType ? kObjectHeaderSize : 0;
        for (const Class* c : m_Ancestors) {
            for (const Field* f : c->m_Fields) {
                if (f->IsStatic() || !f->type) continue;
                if (IsReferenceSlot(f)) {
                    m_ReferenceOffsets.push_back(f->offset - rebase);
                } else if (f->type->TypeEnum() == ElementType::kValueType) {
                    const Class* v = f->type->GetClass();
                    if (v == this) continue;
                    for (int32_t inner : v->ReferenceOffsets()) m_ReferenceOffsets.push_back(f->offset - rebase + inner);
                }
            }
        }
        m_ReferenceOffsetsReady.store(true, std::memory_order_release);
    });
    return m_ReferenceOffsets;
}

bool Class::JudgeSlotFree() const {
    if (!IsDescribed()) return false;  // its fields are not known yet
    const bool free = ReferenceOffsets().empty();
    m_SlotFree.store(free ? 1 : 2, std::memory_order_relaxed);
    return free;
}

}  // namespace sr
