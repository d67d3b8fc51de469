#include "ScriptAPI/AttributeHelperEngine.h"

#include <vector>

#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace OrvanEngine {

namespace {

// The class and its bases up to, not including, ScriptBehaviour.
std::vector<const sr::Class*> Walk(const System::Type* type) {
    std::vector<const sr::Class*> classes;
    for (const sr::Class* c = sr::ClassFromSystemType(type); c && c != ScriptBehaviour::StaticClass(); c = c->Parent())
        classes.push_back(c);
    return classes;
}

// The attributes of that class (or a derived one) the class declares itself.
std::vector<System::Object*> Declared(const sr::Class* klass, const sr::Class* attributeClass) {
    std::vector<System::Object*> found;
    for (const sr::Ref<System::Object>& a : klass->GetAttributes())
        if (a.get() && a->GetClass()->IsSubclassOf(attributeClass)) found.push_back(a.get());
    return found;
}

}  // namespace

AttributeHelperEngine::TypeRef AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(TypeRef type) {
    std::vector<const sr::Class*> walk = Walk(type.get());
    for (auto it = walk.rbegin(); it != walk.rend(); ++it)
        if (!Declared(*it, SingleComponentAttribute::StaticClass()).empty()) return sr::GetSystemType(*it);
    return nullptr;
}

sr::Ref<sr::Array<AttributeHelperEngine::TypeRef>> AttributeHelperEngine::GetRequiredComponents(TypeRef klass) {
    using TypeList = System::Collections::Generic::List<TypeRef>;
    sr::Ref<TypeList> list;
    for (const sr::Class* c : Walk(klass.get())) {
        std::vector<System::Object*> requirements = Declared(c, ComponentRequirementAttribute::StaticClass());
        for (System::Object* object : requirements) {
            auto* requirement = sr::detail::ObjectAs<ComponentRequirementAttribute>(object);
            if (!list.get() && requirements.size() == 1 && c->Parent() == ScriptBehaviour::StaticClass()) {
                sr::Ref<sr::Array<TypeRef>> exact = sr::NewArray<TypeRef>(3);
                (*exact)[0] = requirement->m_FirstType;
                (*exact)[1] = requirement->m_SecondType;
                (*exact)[2] = requirement->m_ThirdType;
                return exact;
            }
            if (!list.get()) list = TypeList::New();
            for (const TypeRef& t : {requirement->m_FirstType, requirement->m_SecondType, requirement->m_ThirdType})
                if (t.get()) list->Add(t);
        }
    }
    if (!list.get()) return nullptr;
    sr::Ref<sr::Array<TypeRef>> result = sr::NewArray<TypeRef>(list->Count());
    for (int32_t i = 0; i < list->Count(); ++i) (*result)[i] = (*list)[i];
    return result;
}

bool AttributeHelperEngine::CheckIsEditorScript(TypeRef klass) {
    for (const sr::Class* c : Walk(klass.get()))
        if (!Declared(c, EditorScriptAttribute::StaticClass()).empty()) return true;
    return false;
}

}  // namespace OrvanEngine
