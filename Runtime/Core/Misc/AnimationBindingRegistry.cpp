#include "Runtime/Core/Misc/AnimationBindingRegistry.h"

#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/ClassIDs.h"

namespace {

// The enabled flag of a script component as a bool-like float.
class ScriptBehaviourPropertyBinding final : public IAnimationBinding {
public:
    float GetFloatValue(const BoundCurve& curve) const override {
        const auto* behaviour = dynamic_cast<const Behaviour*>(curve.target);
        return behaviour && behaviour->GetEnabled() ? 1.0f : 0.0f;
    }
    void SetFloatValue(const BoundCurve& curve, float value) const override {
        if (auto* behaviour = dynamic_cast<Behaviour*>(curve.target)) behaviour->SetEnabled(value > 0.001f || value < -0.001f);
    }
    void SetPPtrValue(const BoundCurve&, int) const override {}
    int GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const std::string& attribute, bool isPPtrCurve, GenericBinding& out) const override {
        if (isPPtrCurve || attribute != "m_Enabled") return false;
        out.attribute = ComputeCRC32(attribute);
        return true;
    }
    int BindValue(Object&, const GenericBinding&, BoundCurve&) const override { return kBoundBool; }
};

ScriptBehaviourPropertyBinding s_ScriptBehaviourBinding;

}  // namespace

void RegisterScriptBehaviourAnimationBinding() {
    GetAnimationBindingRegistry().RegisterBinding(kClassScriptBehaviour, kBindingScriptBehaviourEnabled,
                                                  &s_ScriptBehaviourBinding);
}
void UnregisterScriptBehaviourAnimationBinding() {
    GetAnimationBindingRegistry().UnregisterBinding(kBindingScriptBehaviourEnabled);
}
const IAnimationBinding& GetScriptBehaviourAnimationBinding() { return s_ScriptBehaviourBinding; }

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
