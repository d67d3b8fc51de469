#include "Game/Save/InteractionBlocker.h"

#include <string>
#include <vector>

#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Object.h"

namespace Game {

namespace {

int32_t KindIndex(BlockerKind kind) { return static_cast<int32_t>(kind); }

bool IsKindValue(BlockerKind kind) { return kind != BlockerKind::None && sr::EnumIsDefined(kind); }

// A destroyed scene object keeps its place in the order but is not called.
bool IsLive(const sr::Ref<System::Object>& target) {
    const auto* engineObject = dynamic_cast<const OrvanEngine::Object*>(target.get());
    return engineObject == nullptr || !OrvanEngine::Object::CompareBaseObjects(engineObject, nullptr);
}

bool Servable(const sr::Ref<BlockerRegistration>& registration) {
    return registration->target.get() != nullptr && registration->handler != nullptr;
}

}  // namespace

void InteractionBlocker::Initialise() {
    initialised = true;
    SaveData::set_Dispatch(SaveData::RootDispatch::FromCallable([](sr::Ref<SaveDataSection> root) { Dispatch(root); }));
}

InteractionBlocker::RegistrationList& InteractionBlocker::Registrations() {
    if (registrations.get() == nullptr) registrations = RegistrationList::New();
    return *registrations;
}

InteractionBlocker::KindList& InteractionBlocker::ListOf(sr::Ref<KindLists>& lists, BlockerKind kind) {
    if (lists.get() == nullptr) lists = KindLists::New(sr::EnumMemberCount<BlockerKind>());
    sr::Ref<KindList>& list = (*lists)[KindIndex(kind)];
    if (list.get() == nullptr) list = KindList::New();
    return *list;
}

void InteractionBlocker::AddDependency(BlockerKind kind, BlockerKind on) {
    if (!IsKindValue(on)) return;
    ListOf(prerequisites, kind).Add(on);
    ListOf(dependents, on).Add(kind);
}

void InteractionBlocker::Register(const ObjectRef& target, BlockerKind dependsOn,
                                  const sr::Ref<KindArray>& alsoDependsOn) {
    if (target.get() == nullptr) return;
    for (const sr::Ref<BlockerRegistration>& registration : Registrations())
        if (registration->target.get() == target.get()) return;
    auto registration = sr::New<BlockerRegistration>();
    registration->target = target;
    registration->handler =
        sr::GetMethod(target->GetClass(), std::string(Names::SaveDataLoadedHandler), sr::BindingFlags::kInstanceAnyAccess);
    const bool ofKind = IsKind(target);
    if (ofKind) {
        const BlockerKind kind = KindOf(target);
        AddDependency(kind, dependsOn);
        if (alsoDependsOn.get() != nullptr)
            for (BlockerKind other : *alsoDependsOn) AddDependency(kind, other);
    }
    Registrations().Add(registration);
    if (ofKind) {
        ++registeredKindCount;
        orderDirty = true;
    }
}

void InteractionBlocker::Unregister(const ObjectRef& target) {
    if (target.get() == nullptr || registrations.get() == nullptr) return;
    registrations->RemoveAll(
        [&](const sr::Ref<BlockerRegistration>& entry) { return entry->target.get() == target.get(); });
    // An unregistered target is not called again, whatever the cached order.
    if (dispatchOrder.get() != nullptr)
        dispatchOrder->RemoveAll(
            [&](const sr::Ref<BlockerRegistration>& entry) { return entry->target.get() == target.get(); });
    if (!IsKind(target)) return;
    const BlockerKind kind = KindOf(target);
    ListOf(prerequisites, kind).Clear();
    ListOf(dependents, kind).Clear();
}

void InteractionBlocker::Register(BlockerKind kind) {
    if (!IsKindValue(kind)) return;
    if (standIns.get() == nullptr) standIns = KindList::New();
    if (standIns->Contains(kind)) return;
    standIns->Add(kind);
    ++registeredKindCount;
}

void InteractionBlocker::Unregister(BlockerKind kind) {
    if (standIns.get() != nullptr && standIns->Remove(kind)) --registeredKindCount;
}

int32_t InteractionBlocker::KindsPending() { return sr::EnumMemberCount<BlockerKind>() - registeredKindCount - 1; }

bool InteractionBlocker::IsKind(const ObjectRef& target) { return KindOf(target) != BlockerKind::None; }

BlockerKind InteractionBlocker::KindOf(const ObjectRef& target) {
    if (target.get() == nullptr) return BlockerKind::None;
    const sr::Ref<System::String> name = sr::Str(target->GetClass()->Name());
    if (!sr::EnumIsDefined(sr::ClassOf<BlockerKind>(), name->View())) return BlockerKind::None;
    return sr::EnumParse<BlockerKind>(name->View(), false);
}

void InteractionBlocker::Call(const sr::Ref<BlockerRegistration>& registration, const ObjectRef& argument,
                              int32_t& failures) {
    if (!IsLive(registration->target)) return;
    sr::Ref<sr::Array<ObjectRef>> args;
    if (argument.get() != nullptr) {
        args = sr::Array<ObjectRef>::New(1);
        (*args)[0] = argument;
    }
    try {
        sr::InvokeMethod(registration->handler, registration->target.get(), args.get());
    } catch (const sr::Error<System::Reflection::TargetParameterCountException>&) {
        // A handler that takes no root is not one of ours to call.
    } catch (const sr::ScriptError& error) {
        // One registrant's failure leaves the others their load.
        ++failures;
        OrvanEngine::Debug::LogError(sr::Str("InteractionBlocker.Dispatch: " + registration->target->GetClass()->Name() +
                                             " failed to load its saved state: " + error.what()));
    }
}

// Serves the kinds in passes, each walking the waiting registrants from the
// last to the first and serving those whose prerequisites have all been
// served; then the registrants not of a kind, in registration order.
void InteractionBlocker::Order(const ObjectRef& argument, int32_t& failures) {
    const int32_t kindCount = sr::EnumMemberCount<BlockerKind>();
    std::vector<std::vector<BlockerKind>> remaining(kindCount), waiting(kindCount);
    for (int32_t kind = 0; kind < kindCount; ++kind) {
        if (prerequisites.get() != nullptr && (*prerequisites)[kind].get() != nullptr)
            remaining[kind].assign((*prerequisites)[kind]->begin(), (*prerequisites)[kind]->end());
        if (dependents.get() != nullptr && (*dependents)[kind].get() != nullptr)
            waiting[kind].assign((*dependents)[kind]->begin(), (*dependents)[kind]->end());
    }
    // A stand-in's kind has nothing to load: what waits for it goes ahead.
    if (standIns.get() != nullptr)
        for (BlockerKind standIn : *standIns) {
            const int32_t served = KindIndex(standIn);
            for (BlockerKind waiter : waiting[served]) {
                std::vector<BlockerKind>& list = remaining[KindIndex(waiter)];
                std::erase_if(list, [served](BlockerKind k) { return KindIndex(k) == served; });
            }
        }
    dispatchOrder = RegistrationList::New();
    // A registration made by a handler marks the order for the next dispatch.
    orderDirty = false;
    const std::vector<sr::Ref<BlockerRegistration>> all(Registrations().begin(), Registrations().end());
    std::vector<sr::Ref<BlockerRegistration>> pending;
    for (const sr::Ref<BlockerRegistration>& registration : all)
        if (Servable(registration) && IsKind(registration->target)) pending.push_back(registration);
    for (bool served = true; !pending.empty() && served;) {
        served = false;
        for (size_t at = pending.size(); at-- > 0;) {
            const sr::Ref<BlockerRegistration> entry = pending[at];
            const int32_t kind = KindIndex(KindOf(entry->target));
            if (!remaining[kind].empty()) continue;
            served = true;
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(at));
            for (BlockerKind waiter : waiting[kind]) {
                std::vector<BlockerKind>& list = remaining[KindIndex(waiter)];
                for (auto it = list.begin(); it != list.end(); ++it)
                    if (KindIndex(*it) == kind) {
                        list.erase(it);
                        break;
                    }
            }
            waiting[kind].clear();
            dispatchOrder->Add(entry);
            Call(entry, argument, failures);
        }
    }
    // What is left waits for a kind that never registered (or for itself
    // through others): named once for each ordering, so that a boot that
    // misses a kind says what goes without its saved state.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
        OrvanEngine::Debug::LogWarning(sr::Str("InteractionBlocker.Dispatch: " + (*it)->target->GetClass()->Name() +
                                               " is not served: a kind it waits for has not registered"));
    for (const sr::Ref<BlockerRegistration>& registration : all)
        if (Servable(registration) && !IsKind(registration->target)) {
            dispatchOrder->Add(registration);
            Call(registration, argument, failures);
        }
}

int32_t InteractionBlocker::Dispatch(const ObjectRef& argument) {
    int32_t failures = 0;
    if (orderDirty) {
        Order(argument, failures);
        return failures;
    }
    if (dispatchOrder.get() == nullptr) return 0;
    const std::vector<sr::Ref<BlockerRegistration>> order(dispatchOrder->begin(), dispatchOrder->end());
    for (const sr::Ref<BlockerRegistration>& registration : order) Call(registration, argument, failures);
    return failures;
}

}  // namespace Game
