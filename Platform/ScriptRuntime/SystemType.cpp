#include "Platform/ScriptRuntime/SystemType.h"

namespace System {

sr::Ref<String> Type::get_Name() const { return String::FromUtf8(m_TypeClass ? m_TypeClass->Name() : ""); }
sr::Ref<String> Type::get_Namespace() const { return String::FromUtf8(m_TypeClass ? m_TypeClass->Namespace() : ""); }
sr::Ref<String> Type::get_FullName() const { return String::FromUtf8(m_TypeClass ? m_TypeClass->FullName() : ""); }

}  // namespace System

namespace sr {

System::Object* Class::SystemType() const {
    System::Object* existing = m_SystemType.load(std::memory_order_acquire);
    if (existing) return existing;
    Ref<System::Type> made = New<System::Type>();
    made->m_TypeClass = this;
    System::Object* expected = nullptr;
    if (m_SystemType.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel)) {
        made->AddRef();  // the class keeps it for the run
        return made.get();
    }
    return expected;
}

const Class* ClassFromSystemType(const System::Object* typeObject) {
    if (!typeObject || typeObject->GetClass() != System::Type::StaticClass()) return nullptr;
    return static_cast<const System::Type*>(typeObject)->TypeClass();
}

}  // namespace sr
