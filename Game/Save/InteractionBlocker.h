#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The load-order kinds: None and the seven classes every other registrant
// waits for. A registrant is of a kind when its class's simple name is the
// member's name.
SR_ENUM_CLASS(BlockerKind, int32_t, "", None = 0, RunStats = 1, PlayerStats = 2, UpgradeGrant = 3,
              PowerupGenerator = 4, CharacterSelection = 5, WheelStats = 6, Store = 7);

// One registrant and its load handler (null when its class has none).
class BlockerRegistration : public System::Object {
    SR_CLASS(BlockerRegistration, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, target);
    const sr::Method* handler = nullptr;
};

// Hands the loaded save data to every component that keeps state in it,
// prerequisites first. Each component registers once, naming the kinds that
// must be served before it; Dispatch then calls each one's load handler
// (Names::SaveDataLoadedHandler) with the save data's root section: the
// registrants of a kind once all the kinds they wait for have been served,
// then every registrant not of a kind, in registration order. The order is
// worked out once and kept until a registrant of a kind joins. A kind that
// waits on a kind that never registers (or on itself through others) is
// never served, nor is anything that waits for it.
class InteractionBlocker : public System::Object {
    SR_CLASS(InteractionBlocker, System::Object);

public:
    using ObjectRef = sr::Ref<System::Object>;
    using KindArray = sr::Array<BlockerKind>;
    using KindList = System::Collections::Generic::List<BlockerKind>;
    using KindLists = sr::Array<sr::Ref<KindList>>;
    using RegistrationList = System::Collections::Generic::List<sr::Ref<BlockerRegistration>>;

    // Installs Dispatch as the save store's hand-over of its root section.
    static void Initialise();

    // A second registration of the target changes nothing. Only a target of
    // a kind records what it depends on; dependsOn None names nothing.
    static void Register(const ObjectRef& target, BlockerKind dependsOn, const sr::Ref<KindArray>& alsoDependsOn);
    // The same, with the kind given by its value.
    static void Register(const ObjectRef& target, int32_t dependsOn, const sr::Ref<KindArray>& alsoDependsOn) {
        Register(target, static_cast<BlockerKind>(dependsOn), alsoDependsOn);
    }
    // Removes the target's registration and forgets what its kind waits for
    // and what waits for it; the worked-out order otherwise stays.
    static void Unregister(const ObjectRef& target);

    // A scene object standing in for a kind's class until that class
    // registers itself: the kind counts as registered (once, however often),
    // and what waits for it is served without waiting.
    static void Register(BlockerKind kind);
    static void Unregister(BlockerKind kind);

    // The kinds but None less the registrations of a kind made so far.
    static int32_t KindsPending();
    static bool IsKind(const ObjectRef& target);
    // None for a target not of a kind.
    static BlockerKind KindOf(const ObjectRef& target);

    // Calls the handlers in order, with the argument (with none when it is
    // null). A handler whose parameters do not take that is passed over; a
    // handler that fails is logged and the others go on. Returns the number
    // that failed.
    static int32_t Dispatch(const ObjectRef& argument);

    SR_STATIC_FIELD(bool, initialised) = false;
    SR_STATIC_FIELD(sr::Ref<RegistrationList>, registrations);  // in registration order, made at first use
    SR_STATIC_FIELD(sr::Ref<RegistrationList>, dispatchOrder);  // of the last ordering pass
    SR_STATIC_FIELD(sr::Ref<KindLists>, prerequisites);         // by kind: the kinds served before it
    SR_STATIC_FIELD(sr::Ref<KindLists>, dependents);            // by kind: the kinds waiting for it
    SR_STATIC_FIELD(sr::Ref<KindList>, standIns);               // the kinds a scene object stands in for
    SR_STATIC_FIELD(bool, orderDirty) = true;
    SR_STATIC_FIELD(int32_t, registeredKindCount) = 0;

private:
    static RegistrationList& Registrations();
    static KindList& ListOf(sr::Ref<KindLists>& lists, BlockerKind kind);
    static void AddDependency(BlockerKind kind, BlockerKind on);
    static void Order(const ObjectRef& argument, int32_t& failures);
    static void Call(const sr::Ref<BlockerRegistration>& registration, const ObjectRef& argument, int32_t& failures);
};

// Stands in, in a scene, for a kind's class until that class registers
// itself: registers its kind when it wakes.
class BlockerPlaceholder : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BlockerPlaceholder, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(BlockerKind, kind) = BlockerKind::None;

private:
    SR_METHOD(Awake);
    void Awake() { InteractionBlocker::Register(kind); }
};

}  // namespace Game
