#pragma once
#include <cstdint>
#include <string_view>
#include <utility>

#include "Game/Framework/Events.h"
#include "Game/Settings/SettingIds.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Object.h"

namespace Game {

// One element of the in-run HUD: a plain object the host (InRunHud) makes
// once from its settings and then calls in its fixed group orders. Each
// element answers the calls of the groups it belongs to; the rest do
// nothing. The element registers its own bus handlers when it is made, and
// they are never removed: the element lives as long as the host.
class HudElement : public System::Object {
    SR_CLASS(HudElement, System::Object);

public:
    // What the element does once made: its handlers, its pool, its lookups.
    virtual void Build() {}
    virtual void Step() {}
    // The host's enable group.
    virtual void SetEnabled(bool) {}
    // A fresh run.
    virtual void ResetForRun() {}
    // The game paused (true) or going on (false).
    virtual void SetPaused(bool) {}
    // The run ended.
    virtual void EndRun() {}

    // Sends the HUD's toggle message to the object; with `required`, a
    // missing receiver is an error in the log. A null object gets nothing.
    static void Toggle(const sr::Ref<OrvanEngine::GameObject>& target, bool required = true);
    // The kind of the tutorial's step at the index (-1 without one).
    static int32_t TutorialKind(int32_t stepIndex);
    // The text with "{0}" and "{1}" replaced by the two values.
    static sr::Ref<System::String> Fill(std::string_view format, const sr::Ref<System::String>& first,
                                        const sr::Ref<System::String>& second = nullptr);
    static sr::Ref<System::String> Decimal(int64_t value);
    // The saved boolean under the key: "True" in any letter case; false
    // when the key is absent.
    static bool SavedBool(std::string_view key);
    // The word with the bit set or cleared.
    static int32_t WithBit(int32_t word, int32_t bit, bool on) { return on ? (word | bit) : (word & ~bit); }
    // A tutorial step's effect on an element that a gesture step holds
    // back: a gesture step holds it, a releasing step lets it go.
    static void FollowTutorialHold(int32_t stepIndex, bool& hold);
    // A game setting; 0 while the settings have no live instance.
    static int32_t GameSetting(Setting setting);
    // The object of that name at or below the start, depth first (the
    // object itself, then each child in order), inactive ones too.
    static sr::Ref<OrvanEngine::GameObject> FindDescendant(std::string_view name,
                                                           const sr::Ref<OrvanEngine::GameObject>& start);

protected:
    // Registers this element for each event, at the normal priority.
    void Listen(std::initializer_list<EventId> events);
};

// Makes an element and builds it.
template<class T, class... Args>
sr::Ref<T> MakeHudElement(Args&&... args) {
    sr::Ref<T> element = sr::New<T>(std::forward<Args>(args)...);
    element->Build();
    return element;
}

// The tutorial's step kinds the HUD's elements test.
namespace TutorialStepKind {
inline constexpr int32_t Hold = 0;      // the meter's panel is held back
inline constexpr int32_t Gesture = 1;   // a gesture prompt
inline constexpr int32_t Release = 10;  // what the steps held goes on
}  // namespace TutorialStepKind

// An element a later part of the game fills (the powerup and the boss
// elements): it keeps its settings and does nothing yet.
class PassThroughHudElement : public HudElement {
    SR_CLASS(PassThroughHudElement, HudElement);

public:
    using ObjectArray = sr::Array<sr::Ref<OrvanEngine::Object>>;
    PassThroughHudElement() = default;
    explicit PassThroughHudElement(sr::Ref<ObjectArray> settings) : settings(std::move(settings)) {}
    SR_NONSERIALIZED_FIELD(sr::Ref<ObjectArray>, settings);
};

class PowerupHudElement : public PassThroughHudElement {
    SR_CLASS(PowerupHudElement, PassThroughHudElement);

public:
    using PassThroughHudElement::PassThroughHudElement;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, effect);
};

class BossHudElement : public PassThroughHudElement {
    SR_CLASS(BossHudElement, PassThroughHudElement);

public:
    using PassThroughHudElement::PassThroughHudElement;
};

}  // namespace Game
