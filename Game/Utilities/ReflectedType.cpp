#include "Game/Utilities/ReflectedType.h"

#include "Game/Utilities/UtilityWrappers.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Path.h"

namespace Game {

sr::Ref<ReflectedType> ReflectedType::New(const sr::Class* type) {
    if (type == nullptr) return nullptr;
    auto wrapper = sr::New<ReflectedType>();
    wrapper->type = type;
    return wrapper;
}

sr::Ref<ReflectedType> ReflectedType::FindType(const StringRef& name) {
    if (name.get() == nullptr) return nullptr;
    const sr::Class* found = sr::FindClassByName(name->ToUtf8(), ConstantTexts::ConstantTextA);
    if (found == nullptr || found->GetImage() != sr::FindImage(ConstantTexts::ConstantTextA)) return nullptr;
    return New(found);
}

const sr::Method* ReflectedType::GetMethod(const StringRef& name, uint32_t bindingFlags) const {
    return name.get() != nullptr ? sr::GetMethod(type, name->ToUtf8(), bindingFlags) : nullptr;
}

const sr::Field* ReflectedType::GetField(const StringRef& name) const {
    return name.get() != nullptr ? type->FieldFromName(name->ToUtf8()) : nullptr;
}

std::vector<const sr::Field*> ReflectedType::GetFields(uint32_t bindingFlags) const {
    std::vector<const sr::Field*> fields;
    for (const sr::Class* klass = type; klass != nullptr; klass = klass->Parent()) {
        for (const sr::Field* field : klass->Fields()) {
            const bool kindAdmitted = field->IsStatic() ? (bindingFlags & sr::BindingFlags::kStatic) != 0
                                                        : (bindingFlags & sr::BindingFlags::kInstance) != 0;
            const bool accessAdmitted = field->IsPublic() ? (bindingFlags & sr::BindingFlags::kPublic) != 0
                                                          : (bindingFlags & sr::BindingFlags::kNonPublic) != 0;
            if (kindAdmitted && accessAdmitted) fields.push_back(field);
        }
        if ((bindingFlags & sr::BindingFlags::kDeclaredOnly) != 0) break;
    }
    return fields;
}

bool ReflectedType::IsAssignableFrom(const sr::Ref<ReflectedType>& other) const {
    return other.get() != nullptr && other->type->IsSubclassOf(type);
}

ReflectedType::StringRef ReflectedType::get_Name() const { return sr::Str(type->Name()); }

ReflectedType::StringRef ReflectedType::get_FullName() const { return sr::Str(type->FullName()); }

}  // namespace Game
