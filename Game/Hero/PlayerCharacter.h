#pragma once
// The one place through which the game reaches the hero: static slots for
// its object, model, tutorial child, reference transform, a name-to-
// transform map of the reference rig, its components, and the two
// notifications its spline tracking raises. Initialise fills the slots for
// a loaded model, Clear empties them before a model is swapped; the hero
// object, tutorial child, reference transform and handling survive a Clear.
// The class owns nothing and destroys nothing.
#include <string_view>

#include "Game/Hero/CharacterServices.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class CharacterAnimationControl;
class CharacterParticles;
class CharacterStateFlag;

class PlayerCharacter : public System::Object {
    SR_CLASS(PlayerCharacter, System::Object);

public:
    using NotifierDelegate = sr::Delegate<void(TrackingSample)>;
    using TrackerNotifierDelegate = sr::Delegate<void(sr::Ref<Game::SplineTracker>)>;
    using TransformMap = System::Collections::Generic::Dictionary<sr::Ref<System::String>, sr::Ref<OrvanEngine::Transform>>;

    // The hero's tag, its children's names, the reference object's tag and
    // the root of its rig.
    static constexpr std::string_view CharacterTag = "Player";
    static constexpr std::string_view ModelChildName = "CharacterModel";
    static constexpr std::string_view TutorialChildName = "TutorialChild";
    static constexpr std::string_view ReferenceTag = "HeroReference";
    static constexpr std::string_view TransformRootName = "HeroRig";
    static constexpr std::string_view CounterHostName = "RunCounterHost";

    // Keeps the hero object when one is set (a destroyed one is searched
    // again by its tag), then finds its handling among it and its active
    // descendants.
    static void FindCharacter();
    // Fills the slots from the hero object; a missing child or reference
    // object stops it with a null-reference error, keeping what it set.
    static void Initialise();
    static void Clear();

    static void add_Notifier(const sr::Ref<NotifierDelegate>& handler) { Notifier = sr::Combine(Notifier, handler); }
    static void remove_Notifier(const sr::Ref<NotifierDelegate>& handler) { Notifier = sr::Remove(Notifier, handler); }
    static void add_TrackerNotifier(const sr::Ref<TrackerNotifierDelegate>& handler) {
        TrackerNotifier = sr::Combine(TrackerNotifier, handler);
    }
    static void remove_TrackerNotifier(const sr::Ref<TrackerNotifierDelegate>& handler) {
        TrackerNotifier = sr::Remove(TrackerNotifier, handler);
    }
    // The handlers subscribed when the raise began, in subscription order.
    static void RaiseNotifier(TrackingSample sample);
    static void RaiseTrackerNotifier(const sr::Ref<Game::SplineTracker>& tracker);

    static sr::Ref<OrvanEngine::GameObject> get_GameObject() { return GameObject; }
    static void set_GameObject(const sr::Ref<OrvanEngine::GameObject>& value) { GameObject = value; }
    static sr::Ref<OrvanEngine::GameObject> get_TutorialChild() { return TutorialChild; }
    static sr::Ref<OrvanEngine::Transform> get_ModelTransform() { return ModelTransform; }
    static sr::Ref<OrvanEngine::Transform> get_TaggedTransform() { return TaggedTransform; }
    static sr::Ref<CharacterSplineTracker> get_SplineTracker() { return SplineTracker; }
    static void set_SplineTracker(const sr::Ref<CharacterSplineTracker>& value) { SplineTracker = value; }
    static sr::Ref<CharacterMenuAnimationsControl> get_MenuAnimationsControl() { return MenuAnimationsControl; }
    static sr::Ref<CharacterAnimationControl> get_AnimationControl() { return AnimationControl; }
    static void set_AnimationControl(const sr::Ref<CharacterAnimationControl>& value) { AnimationControl = value; }
    static sr::Ref<CharacterHandling> get_Handling() { return Handling; }
    static void set_Handling(const sr::Ref<CharacterHandling>& value) { Handling = value; }
    static sr::Ref<CharacterStateFlag> get_StateFlag() { return StateFlag; }
    static sr::Ref<CharacterAudioControl> get_AudioControl() { return AudioControl; }
    static void set_AudioControl(const sr::Ref<CharacterAudioControl>& value) { AudioControl = value; }
    static sr::Ref<CharacterInputController> get_InputController() { return InputController; }
    static sr::Ref<CharacterEffects> get_Effects() { return Effects; }
    static sr::Ref<CharacterParticles> get_Particles() { return Particles; }
    static sr::Ref<TransformMap> get_TransformsByName() { return TransformsByName; }
    // The model's object; null before the hero is found.
    static sr::Ref<OrvanEngine::GameObject> get_ModelObject();
    // The rig's transform of that name; null without the map or the name.
    static sr::Ref<OrvanEngine::Transform> FindTransform(const sr::Ref<System::String>& name);

    SR_STATIC_FIELD(sr::Ref<NotifierDelegate>, Notifier);
    SR_STATIC_FIELD(sr::Ref<TrackerNotifierDelegate>, TrackerNotifier);
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::GameObject>, GameObject);
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::GameObject>, TutorialChild);
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::Transform>, ModelTransform);
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::Transform>, TaggedTransform);
    SR_STATIC_FIELD(sr::Ref<CharacterSplineTracker>, SplineTracker);
    SR_STATIC_FIELD(sr::Ref<CharacterMenuAnimationsControl>, MenuAnimationsControl);
    SR_STATIC_FIELD(sr::Ref<CharacterAnimationControl>, AnimationControl);
    SR_STATIC_FIELD(sr::Ref<CharacterHandling>, Handling);
    SR_STATIC_FIELD(sr::Ref<CharacterStateFlag>, StateFlag);
    SR_STATIC_FIELD(sr::Ref<CharacterAudioControl>, AudioControl);
    SR_STATIC_FIELD(sr::Ref<CharacterInputController>, InputController);
    SR_STATIC_FIELD(sr::Ref<CharacterEffects>, Effects);
    SR_STATIC_FIELD(sr::Ref<CharacterParticles>, Particles);
    SR_STATIC_FIELD(sr::Ref<TransformMap>, TransformsByName);

    // The first descendant at any depth, inactive ones included, with the
    // name; null when none.
    static sr::Ref<OrvanEngine::Transform> FindChildByName(const sr::Ref<OrvanEngine::Transform>& root,
                                                           std::string_view name);

private:
    // The named descendant of the root, or a null-reference error.
    static sr::Ref<OrvanEngine::Transform> RequireChild(const sr::Ref<OrvanEngine::Transform>& root,
                                                        std::string_view name);
    static sr::Ref<TransformMap> MapTransforms(const sr::Ref<OrvanEngine::Transform>& root);

public:
    // Each material of the model takes the application's shader of its
    // shader's name; one the application lacks keeps its own.
    static void RebindShaders(const sr::Ref<OrvanEngine::Transform>& model);
};

}  // namespace Game
