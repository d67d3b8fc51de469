#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationClip.h"

// What the clip-playing panels share: a clip's name.
namespace Game::PanelClips {

inline sr::Ref<System::String> NameOf(const sr::Ref<OrvanEngine::AnimationClip>& clip) {
    return clip != nullptr ? clip->get_name() : System::String::Empty();
}

}  // namespace Game::PanelClips
