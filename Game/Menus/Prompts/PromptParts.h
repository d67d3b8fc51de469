#pragma once
#include <string_view>

#include "Game/Framework/EventBus.h"
#include "Game/Menus/Prompts/StatFacts.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Save/SaveData.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/ScriptBehaviour.h"

// What the start-up prompts' components share: a text key as a string, the
// registration of a component that keeps its state in the save data, and
// the quit that shows the next statistic fact first and writes the save,
// so that nothing the player did since the last write is lost.
namespace Game::PromptParts {

using StringRef = sr::Ref<System::String>;

inline StringRef Key(std::string_view key) { return sr::Str(key); }

// Registers the saver for the load and for the save's announcement.
inline void ListenToSaves(OrvanEngine::ScriptBehaviour* saver) {
    const sr::Ref<System::Object> self(saver);
    InteractionBlocker::Register(self, 0, nullptr);
    EventBus::Listen<Events::SaveRequested>(self);
}

inline void StopListening(OrvanEngine::ScriptBehaviour* component) {
    const sr::Ref<System::Object> self(component);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
}

inline void QuitGame() {
    StatFacts::ShowNextFact();
    SaveData::Save(0);
    OrvanEngine::Application::Quit();
}

}  // namespace Game::PromptParts
