// Playing a tween preset, finding one by name, and its build preparation.
#include <array>
#include <string>

#include "Game/Framework/Names.h"
#include "Game/Tween/TweenEngine.h"
#include "Game/Tween/TweenGizmos.h"
#include "Game/Tween/TweenPath.h"
#include "Game/Tween/TweenPreset.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
using Table = sr::Ref<DictionaryWrapper>;
using E = TweenEngine;
using EntryPoint = void (*)(const GameObjectRef&, const Table&);

// The entry point of each kind, by its number.
constexpr std::array<EntryPoint, TweenArgumentTable::KindCount> kEntryPoints = {
    &E::TweenAudioFrom,
    &E::TweenAudioTo,
    &E::FollowAudio,
    [](const GameObjectRef&, const Table& table) { E::TweenScreenFadeFrom(table); },
    [](const GameObjectRef&, const Table& table) { E::TweenScreenFadeTo(table); },
    &E::TweenColorFrom,
    &E::TweenColorTo,
    &E::FollowColor,
    &E::TweenAlphaFrom,
    &E::TweenAlphaTo,
    &E::FollowAlpha,
    &E::TweenFacingFrom,
    &E::TweenFacingTo,
    &E::FollowFacing,
    &E::TweenPositionAdd,
    &E::TweenPositionBy,
    &E::TweenPositionFrom,
    &E::TweenPositionTo,
    &E::FollowPosition,
    &E::TweenPunchPosition,
    &E::TweenPunchRotation,
    &E::TweenPunchScale,
    &E::TweenRotationAdd,
    &E::TweenRotationBy,
    &E::TweenRotationFrom,
    &E::TweenRotationTo,
    &E::FollowRotation,
    &E::TweenScaleAdd,
    &E::TweenScaleBy,
    &E::TweenScaleFrom,
    &E::TweenScaleTo,
    &E::FollowScale,
    &E::TweenShakePosition,
    &E::TweenShakeRotation,
    &E::TweenShakeScale,
    &E::TweenPlayClip,
};

std::string Text(const sr::Ref<System::String>& text) { return text.get() ? text->ToUtf8() : std::string(); }

}  // namespace

void TweenPreset::Start() {
    if (playOnStart) Play();
}

void TweenPreset::Play() { StartCoroutine(PlayRoutine()); }

sr::Coro TweenPreset::PlayRoutine() {
    if (startDelay > 0) co_yield sr::New<OrvanEngine::WaitForSeconds>(startDelay);
    Launch();
    co_return;
}

bool TweenPreset::BuildArguments(DictionaryWrapper& table) {
    for (const auto& entry : *GetValues()) {
        const bool pathName =
            entry.Key == TweenArg::Path && entry.Value->GetClass() == sr::ClassOf<System::String>();
        if (!pathName) {
            table.Add(entry.Key, entry.Value);
            continue;
        }
        const auto name = sr::Ref<System::String>(static_cast<System::String*>(entry.Value.get()));
        sr::Ref<sr::Array<OrvanEngine::Vector3>> nodes = TweenPath::GetPathNodes(name);
        if (!nodes.get()) {
            OrvanEngine::Debug::LogError(sr::Str(
                std::string(Names::TweenPresetUnknownPathOpening) + Text(get_gameObject()->get_name()) +
                std::string(Names::TweenPresetUnknownPathMiddle) + Text(name) +
                std::string(Names::TweenPresetUnknownPathClosing)));
            return false;
        }
        table.Add(entry.Key, nodes);
    }
    return true;
}

void TweenPreset::Launch() {
    const Table table = DictionaryWrapper::New(0);
    if (!BuildArguments(*table)) return;
    const auto kind = static_cast<int32_t>(presetKind);
    if (kind < 0 || kind >= TweenArgumentTable::KindCount)
        throw sr::Error<System::ArgumentException>(std::string(Names::TweenPresetKindOutOfRange) +
                                                   std::to_string(kind));
    kEntryPoints[static_cast<size_t>(kind)](get_gameObject(), table);
}

sr::Ref<TweenPreset> TweenPreset::Find(const GameObjectRef& gameObject, const StringRef& name) {
    const auto presets = gameObject->GetComponents(sr::GetSystemType<TweenPreset>());
    for (int32_t i = 0; i < presets->Length(); ++i) {
        auto* preset = static_cast<TweenPreset*>((*presets)[i].get());
        if (preset && preset->presetName.get() && name.get() && preset->presetName == name)
            return sr::Ref<TweenPreset>(preset);
    }
    throw sr::Error<System::ArgumentException>(
        std::string(Names::TweenPresetNotFoundOpening) + Text(name) + std::string(Names::TweenPresetNotFoundMiddle) +
        Text(gameObject->get_name()) + std::string(Names::TweenPresetNotFoundClosing));
}

void TweenPreset::OnDrawGizmos() {
    if (showIcon) TweenGizmos::Current().DrawIcon(get_transform()->get_position(), sr::Str(Names::TweenPresetIcon));
}

}  // namespace Game
