#include "Game/Track/TrackTriggerList.h"

#include "Game/Tutorial/TrackTutorial.h"

namespace Game {

namespace {

bool SharesBit(const sr::Ref<TrackTrigger>& trigger, int32_t mask) { return (trigger->Kind & mask) != 0; }

}  // namespace

sr::Ref<System::Object> TrackTriggerList::Add(const sr::Ref<TrackTrigger>& trigger,
                                              const sr::Ref<System::String>& label,
                                              const sr::Ref<System::Object>& payload, float distance) {
    tree.emplace(distance, trigger);
    // The ordered map stays balanced by itself; the count keeps the
    // rhythm readers of the list rely on.
    if (AddsSinceBalance > kBalanceEvery - 2) {
        AddsSinceBalance = 0;
        ++Balances;
    } else {
        ++AddsSinceBalance;
    }
    const sr::Ref<TrackTutorial> tutorial = TrackTutorial::get_Instance();
    if (!SharesBit(trigger, TrackTrigger::kTutorialKinds) || tutorial == nullptr) return nullptr;
    return tutorial->AddGate(trigger, label, sr::Ref<TutorialGate>(dynamic_cast<TutorialGate*>(payload.get())), distance);
}

void TrackTriggerList::RemoveBefore(float distance) {
    tree.erase(tree.begin(), tree.upper_bound(distance));
    ++Balances;
}

void TrackTriggerList::Walk(float from, float to, const Filter& filter,
                            const std::function<bool(const sr::Ref<TrackTrigger>&)>& visit) const {
    if (!(from <= to)) return;
    for (auto it = tree.lower_bound(from); it != tree.end() && it->first <= to; ++it)
        if (filter(it->second) && !visit(it->second)) return;
}

void TrackTriggerList::Fill(const sr::Ref<TriggerList>& list, float from, float to, const Filter& filter) const {
    list->Clear();
    Walk(from, to, filter, [&](const sr::Ref<TrackTrigger>& trigger) {
        list->Add(trigger);
        return true;
    });
}

bool TrackTriggerList::CheckWith(float from, float to, const Filter& filter) const {
    bool found = false;
    Walk(from, to, filter, [&](const sr::Ref<TrackTrigger>& trigger) {
        found = trigger->Check();
        return !found;
    });
    return found;
}

void TrackTriggerList::Collect(const sr::Ref<TriggerList>& list, float from, float to) const {
    Fill(list, from, to, [](const sr::Ref<TrackTrigger>&) { return true; });
}

void TrackTriggerList::CollectMatching(int32_t mask, const sr::Ref<TriggerList>& list, float from, float to) const {
    Fill(list, from, to, [mask](const sr::Ref<TrackTrigger>& t) { return SharesBit(t, mask); });
}

void TrackTriggerList::CollectMatching(int32_t mask, TrackSide value, const sr::Ref<TriggerList>& list, float from,
                                       float to) const {
    Fill(list, from, to, [mask, value](const sr::Ref<TrackTrigger>& t) { return SharesBit(t, mask) && t->Value == value; });
}

void TrackTriggerList::CollectMatchingInto(int32_t mask, TrackSide value, sr::Ref<TriggerList>& list, float from,
                                           float to) const {
    CollectMatching(mask, value, list, from, to);
}

bool TrackTriggerList::CheckRange(int32_t mask, float from, float to) const {
    return CheckWith(from, to, [mask](const sr::Ref<TrackTrigger>& t) { return SharesBit(t, mask); });
}

bool TrackTriggerList::CheckRange(int32_t mask, TrackSide value, float from, float to) const {
    return CheckWith(from, to,
                     [mask, value](const sr::Ref<TrackTrigger>& t) { return SharesBit(t, mask) && t->Value == value; });
}

void TrackTriggerList::ForEach(const std::function<void(float, const sr::Ref<TrackTrigger>&)>& visit) const {
    for (const auto& [distance, trigger] : tree) visit(distance, trigger);
}

void TrackTriggerList::VisitReferences(sr::RefVisitor& visitor) const {
    System::Object::VisitReferences(visitor);
    for (const auto& entry : tree) visitor.Visit(entry.second.get());
}

}  // namespace Game
