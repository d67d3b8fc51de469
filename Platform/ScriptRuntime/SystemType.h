#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"

namespace System {

// The reflection type object of a class: one per class, kept for the run.
class Type final : public Object {
    SR_CLASS_IN("System", Type, Object);

public:
    const sr::Class* TypeClass() const noexcept { return m_TypeClass; }

    sr::Ref<String> get_Name() const;
    sr::Ref<String> get_Namespace() const;
    sr::Ref<String> get_FullName() const;
    SR_METHOD(get_Name);
    SR_METHOD(get_Namespace);
    SR_METHOD(get_FullName);

private:
    friend class sr::Class;
    const sr::Class* m_TypeClass = nullptr;
};

}  // namespace System

namespace sr {

// typeof(T) of script code.
template<class T>
Ref<System::Type> GetSystemType() {
    return Ref<System::Type>(static_cast<System::Type*>(ClassOf<T>()->SystemType()));
}
inline Ref<System::Type> GetSystemType(const Class* klass) {
    return Ref<System::Type>(klass ? static_cast<System::Type*>(klass->SystemType()) : nullptr);
}
// Null for null and for objects that are not type objects.
const Class* ClassFromSystemType(const System::Object* typeObject);

}  // namespace sr
