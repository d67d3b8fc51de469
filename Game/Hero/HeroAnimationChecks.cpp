#include "Game/Hero/HeroAnimationChecks.h"

#include <string>

#include "Game/Hero/CharacterAnimationControl.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

namespace {

using StringRef = CharacterAnimationControl::StringRef;

// The control's named states, each with the field that names it.
std::vector<std::pair<std::string, StringRef>> NamedStates(const CharacterAnimationControl& control) {
    std::vector<std::pair<std::string, StringRef>> names = {
        {"RunSlowState", control.RunSlowState},       {"RunFastState", control.RunFastState},
        {"SideStepStateA", control.SideStepStateA},   {"SideStepStateB", control.SideStepStateB},
        {"LoopActionState", control.LoopActionState}, {"RestState", control.RestState},
        {"ActionStateA", control.ActionStateA},       {"ActionStateB", control.ActionStateB},
        {"ActionStateC", control.ActionStateC},       {"CurlState", control.CurlState},
        {"UncurlState", control.UncurlState},         {"LandingState", control.LandingState}};
    if (control.TrickStates != nullptr)
        for (int32_t i = 0; i < control.TrickStates->Length(); ++i)
            names.emplace_back("TrickStates[" + std::to_string(i) + "]", (*control.TrickStates)[i]);
    const std::pair<const char*, sr::Ref<VariantSet>> sets[] = {
        {"JumpLaunch", control.JumpLaunch}, {"JumpRise", control.JumpRise},
        {"JumpAir", control.JumpAir}, {"JumpPreLand", control.JumpPreLand}};
    for (const auto& [field, set] : sets) {
        if (set == nullptr) continue;
        const std::string at = std::string(field) + ".";
        names.emplace_back(at + "Default", set->Default);
        names.emplace_back(at + "VariantA", set->VariantA);
        names.emplace_back(at + "VariantB", set->VariantB);
        names.emplace_back(at + "VariantC", set->VariantC);
    }
    if (const sr::Ref<ClipSet>& clips = control.ExcursionClips; clips != nullptr)
        for (const auto& [field, name] : {std::pair<const char*, StringRef>{"ClipA", clips->ClipA},
                                          {"ClipB", clips->ClipB}, {"ClipC", clips->ClipC}, {"ClipD", clips->ClipD}})
            names.emplace_back(std::string("ExcursionClips.") + field, name);
    return names;
}

// The first fault of a control, or "".
std::string HeroAnimationFault(const CharacterAnimationControl& control) {
    if (control.BodyRoot == nullptr) return "the animation control names no BodyRoot";
    const sr::Ref<OrvanEngine::Animation> animation =
        control.BodyRoot->GetComponentInChildren<OrvanEngine::Animation>();
    if (animation == nullptr) return "the BodyRoot has no Animation under it";
    for (const auto& [field, name] : NamedStates(control)) {
        // An unnamed state is one the content does without.
        if (name == nullptr || name->ToUtf8().empty()) continue;
        if (animation->GetClip(name) == nullptr)
            return "the " + field + " \"" + name->ToUtf8() + "\" is no clip of the BodyRoot's Animation";
    }
    return "";
}

}  // namespace

void CheckHeroAnimationClips(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    for (const BuiltObjectView& built : objects)
        if (auto* control = dynamic_cast<CharacterAnimationControl*>(built.object.get()); control != nullptr)
            if (const std::string fault = HeroAnimationFault(*control); !fault.empty())
                faults.push_back(DataBuildFault{built.file, built.name, built.line, fault});
}

void AddHeroAnimationChecks() { GetDataBuildHooks().AddCheck("hero animation clips", &CheckHeroAnimationClips); }

}  // namespace Game
