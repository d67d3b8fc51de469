#include "Game/Framework/FlowServices.h"

#include <string>
#include <vector>

#include "Game/Framework/AnimatedPanel.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/PanelKeyRegistry.h"
#include "Game/Framework/SaveData.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"

namespace Game {

// The panel registry.

PanelNavigator::EntryList& PanelNavigator::Panels() {
    if (panels.get() == nullptr) panels = EntryList::New();
    return *panels;
}

void PanelNavigator::Register(const StringRef& key, const ObjectRef& panel, const StringRef& secondaryKey) {
    if (key.get() == nullptr) return;
    EntryList& list = Panels();
    for (const sr::Ref<PanelEntry>& entry : list)
        if (entry->key == key) {
            entry->panel = panel;
            entry->secondaryKey = secondaryKey;
            return;
        }
    auto entry = sr::New<PanelEntry>();
    entry->key = key;
    entry->panel = panel;
    entry->secondaryKey = secondaryKey;
    list.Add(entry);
}

// A key registered here wins; the animated panels of the scenes are found
// under the keys they registered with when they woke.
PanelNavigator::ObjectRef PanelNavigator::Find(const StringRef& key) {
    if (key.get() == nullptr) return nullptr;
    for (const sr::Ref<PanelEntry>& entry : Panels())
        if (entry->key == key) return entry->panel;
    return PanelKeyRegistry::Find(key);
}

PanelNavigator::StringRef PanelNavigator::SecondaryKeyOf(const ObjectRef& panel) {
    if (panel.get() == nullptr) return nullptr;
    for (const sr::Ref<PanelEntry>& entry : Panels())
        if (entry->panel.get() == panel.get()) return entry->secondaryKey;
    if (auto* animated = dynamic_cast<AnimatedPanel*>(panel.get())) return animated->secondaryKey;
    return nullptr;
}

void PanelNavigator::SetPendingStartPanel(const ObjectRef& panel) {
    currentPanel = panel;
    ++panelChanges;
}

void PanelNavigator::Hide(const StringRef& key) {
    const ObjectRef panel = Find(key);
    if (panel.get() != nullptr && currentPanel.get() == panel.get()) currentPanel = nullptr;
}

// The load-order registry.

void InteractionBlocker::Register(BlockerKind kind) {
    if (kind == BlockerKind::None) return;
    if (registered.get() == nullptr) registered = KindList::New();
    if (!registered->Contains(static_cast<int32_t>(kind))) registered->Add(static_cast<int32_t>(kind));
}

void InteractionBlocker::Unregister(BlockerKind kind) {
    if (registered.get() != nullptr) registered->Remove(static_cast<int32_t>(kind));
}

int32_t InteractionBlocker::KindsPending() {
    const int32_t made = registered.get() == nullptr ? 0 : registered->get_Count();
    return sr::EnumMemberCount<BlockerKind>() - made - 1;
}

void InteractionBlocker::Register(const sr::Ref<System::Object>& registrant, int32_t,
                                  const sr::Ref<sr::Array<BlockerKind>>& waitsFor) {
    if (registrant.get() == nullptr) return;
    Register(KindOf(registrant));
    if (registrants.get() == nullptr) registrants = ObjectList::New();
    if (waits.get() == nullptr) waits = WaitList::New();
    if (registrants->Contains(registrant)) return;
    registrants->Add(registrant);
    waits->Add(waitsFor);
}

BlockerKind InteractionBlocker::KindOf(const sr::Ref<System::Object>& registrant) {
    const sr::Ref<System::String> name = sr::Str(registrant->GetClass()->Name());
    if (name->View() == u"None" || !sr::EnumIsDefined(sr::ClassOf<BlockerKind>(), name->View()))
        return BlockerKind::None;
    return sr::EnumParse<BlockerKind>(name->View(), false);
}

void InteractionBlocker::Initialise() {
    initialised = true;
    SaveData::set_Dispatch(SaveData::RootDispatch::FromFunction(&InteractionBlocker::Dispatch));
}

namespace {

bool IsLive(const sr::Ref<System::Object>& registrant) {
    const auto* engineObject = dynamic_cast<const OrvanEngine::Object*>(registrant.get());
    return engineObject == nullptr || !OrvanEngine::Object::CompareBaseObjects(engineObject, nullptr);
}

void HandOver(const sr::Ref<System::Object>& registrant, const sr::Ref<sr::Array<sr::Ref<System::Object>>>& args) {
    if (!IsLive(registrant)) return;
    const sr::Method* handler = sr::GetMethod(registrant->GetClass(), std::string(Names::SaveDataLoadedHandler),
                                              sr::BindingFlags::kInstanceAnyAccess);
    if (handler == nullptr) return;
    // One registrant's failure leaves the others their load.
    try {
        sr::InvokeMethod(handler, registrant.get(), args.get());
    } catch (const sr::ScriptError& error) {
        OrvanEngine::Debug::LogError(sr::Str("InteractionBlocker.Dispatch: " + registrant->GetClass()->Name() +
                                             " failed to load its saved state: " + error.what()));
    }
}

}  // namespace

void InteractionBlocker::Dispatch(sr::Ref<SaveDataSection> root) {
    if (registrants.get() == nullptr || waits.get() == nullptr) return;
    // The registrants as they were: one that registers from its handler is
    // handed the next load.
    std::vector<sr::Ref<System::Object>> pending(registrants->begin(), registrants->end());
    std::vector<sr::Ref<sr::Array<BlockerKind>>> waitsFor(waits->begin(), waits->end());
    std::vector<BlockerKind> kinds;
    for (const sr::Ref<System::Object>& registrant : pending) kinds.push_back(KindOf(registrant));
    auto args = sr::Array<sr::Ref<System::Object>>::New(1);
    (*args)[0] = root;
    std::vector<bool> done(pending.size(), false);
    // A registrant is ready once no registrant of a kind it waits for is
    // still to be handed the root; a circle of waits is broken in
    // registration order.
    const auto ready = [&](size_t at) {
        if (waitsFor[at].get() == nullptr) return true;
        for (size_t other = 0; other < pending.size(); ++other)
            if (!done[other] && other != at)
                for (BlockerKind kind : *waitsFor[at])
                    if (kind != BlockerKind::None && kinds[other] == kind) return false;
        return true;
    };
    for (size_t left = pending.size(); left > 0;) {
        size_t next = pending.size();
        for (size_t at = 0; at < pending.size() && next == pending.size(); ++at)
            if (!done[at] && ready(at)) next = at;
        if (next == pending.size())
            for (size_t at = 0; at < pending.size() && next == pending.size(); ++at)
                if (!done[at]) next = at;
        done[next] = true;
        --left;
        HandOver(pending[next], args);
    }
}

// The loading transition.

PageSequence::SequenceList& PageSequence::get_Instances() {
    if (instances.get() == nullptr) instances = SequenceList::New();
    return *instances;
}

void PageSequence::Awake() {
    get_Instances().Add(sr::Ref<PageSequence>(this));
    for (int32_t index = 0; pages.get() != nullptr && index < pages->Length(); ++index) SetPageAlpha(index, 0.f);
}

void PageSequence::SetPageAlpha(int32_t index, float alpha) {
    if (pages.get() == nullptr || index >= pages->Length()) return;
    const sr::Ref<OrvanEngine::GameObject>& page = (*pages)[index];
    if (page == nullptr) return;
    if (const auto panel = page->GetComponent<Panelkit::UIPanel>(); panel != nullptr) panel->set_alpha(alpha);
}

void PageSequence::OnDestroy() { get_Instances().Remove(sr::Ref<PageSequence>(this)); }

void PageSequence::Play(bool initialDelay) {
    if (running.get() != nullptr) StopCoroutine(running);
    running = nullptr;
    playing = true;
    running = StartCoroutine(PlayRoutine(initialDelay));
}

void PageSequence::Call(const sr::Ref<PageCallback>& callback, int32_t index, int32_t last) {
    if (callback.get() != nullptr) callback->Invoke(index, last);
}

sr::Coro PageSequence::Wait(float seconds) {
    const float end = OrvanEngine::Time::get_realtimeSinceStartup() + seconds;
    while (OrvanEngine::Time::get_realtimeSinceStartup() < end) co_yield nullptr;
}

sr::Coro PageSequence::Fade(int32_t index, float from, float to) {
    const float start = OrvanEngine::Time::get_realtimeSinceStartup();
    const float end = start + fadeTime;
    for (float now = start; now < end; now = OrvanEngine::Time::get_realtimeSinceStartup()) {
        SetPageAlpha(index, from + (to - from) * ((now - start) / fadeTime));
        co_yield nullptr;
    }
    SetPageAlpha(index, to);
}

sr::Coro PageSequence::PlayRoutine(bool initialDelay) {
    if (initialDelay) co_yield StartCoroutine(Wait(kInitialDelay));
    const int32_t last = pageCount > 0 ? pageCount - 1 : 0;
    for (int32_t index = 0; index <= last; ++index) {
        Call(onPageBegin, index, last);
        co_yield StartCoroutine(Fade(index, 0.f, 1.f));
        Call(onPageShown, index, last);
        co_yield StartCoroutine(Wait(holdTime));
        if (index == last)
            while (!finishAfterLastPage) co_yield nullptr;
        Call(onPageHiding, index, last);
        co_yield StartCoroutine(Fade(index, 1.f, 0.f));
        Call(onPageHidden, index, last);
    }
    playing = false;
    running = nullptr;
}

// The time scale.

void TimeScaleControl::SetFactor1(float factor) {
    factor1 = factor;
    OrvanEngine::Time::set_timeScale(factor);
}

// The revive's statistics; the analytics.

int32_t ReviveOffer::GetStat(int32_t id) {
    if (stats.get() == nullptr) return 0;
    return (*stats)[id];
}

void ReviveOffer::AddToStat(int32_t id, int32_t amount) {
    if (stats.get() == nullptr) stats = sr::Array<int32_t>::New(256);
    (*stats)[id] += amount;
}

void GameAnalytics::LogEvent(std::string_view name, std::string_view parameter) {
    if (logged.get() == nullptr) logged = TextList::New();
    std::string text(name);
    if (!parameter.empty()) text.append(":").append(parameter);
    logged->Add(sr::Str(text));
}

}  // namespace Game
