#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace sr {

void ClassBuilder::AddField(std::string name, const Type* type, int32_t offset, void* staticAddress, uint32_t flags,
                            Attributes attributes) {
    Field& f = m_Class->m_FieldStore.emplace_back();
    f.name = std::move(name);
    f.type = type;
    f.parent = m_Class;
    f.offset = offset;
    f.staticAddress = staticAddress;
    f.flags = flags;
    f.attributes = std::move(attributes);
    m_Class->m_Fields.push_back(&f);
}

void ClassBuilder::AddMethod(std::string name, std::vector<const Type*> parameters, const Type* returnType,
                             uint32_t flags, Invoker invoker, Attributes attributes, Invoker ownClassInvoker) {
    Method& m = m_Class->m_MethodStore.emplace_back();
    m.name = std::move(name);
    m.parameters = std::move(parameters);
    m.returnType = returnType;
    m.klass = m_Class;
    m.flags = flags;
    m.invoker = invoker;
    m.ownClassInvoker = ownClassInvoker;
    m.attributes = std::move(attributes);
    m_Class->m_Methods.push_back(&m);
}

void ClassBuilder::AddInterface(const Class* interfaceClass) {
    if (interfaceClass) m_Class->m_Interfaces.push_back(interfaceClass);
}

void ClassBuilder::AddAttributes(Attributes attributes) {
    for (Ref<System::Object>& a : attributes) m_Class->m_Attributes.push_back(std::move(a));
}

void ClassBuilder::AddFlags(uint32_t bits) { m_Class->m_Flags |= bits; }

void ClassBuilder::Finish() { m_Class->m_Described.store(true, std::memory_order_release); }

}  // namespace sr
