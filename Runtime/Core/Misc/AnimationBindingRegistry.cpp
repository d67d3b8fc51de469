#include "Runtime/Core/Misc/AnimationBindingRegistry.h"

#include "Runtime/Core/Misc/CRC32.h"

std::string IAnimationBinding::SerializedPropertyPathToCurveAttribute(Object&, const char*) const {
    return std::string();
}
std::string IAnimationBinding::CurveAttributeToSerializedPath(int) const { return std::string(); }

void AnimationBindingRegistry::RegisterBinding(int classID, int customType, IAnimationBinding* binding) {
    if (customType < 0 || customType >= kMaxCustomTypes) return;
    m_Registrations.emplace_back(classID, customType);
    m_Bindings[customType] = binding;
}

void AnimationBindingRegistry::UnregisterBinding(int customType) {
    if (customType < 0 || customType >= kMaxCustomTypes) return;
    m_Bindings[customType] = nullptr;
    std::erase_if(m_Registrations, [&](const std::pair<int, int>& pair) { return pair.second == customType; });
}

IAnimationBinding* AnimationBindingRegistry::GetBinding(int customType) const {
    return customType >= 0 && customType < kMaxCustomTypes ? m_Bindings[customType] : nullptr;
}

AnimationBindingRegistry& GetAnimationBindingRegistry() {
    static AnimationBindingRegistry registry;
    return registry;
}

uint32_t AnimationNameHash(const std::string& text) { return ComputeCRC32(text); }
