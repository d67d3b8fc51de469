#include "Game/Track/TrackTriggerList.h"

#include <limits>
#include <vector>

#include "Game/Tutorial/TrackTutorial.h"

namespace Game {

namespace {

bool SharesBit(const sr::Ref<TrackTrigger>& trigger, int32_t mask) { return (trigger->Kind & mask) != 0; }

}  // namespace

sr::Ref<System::Object> TrackTriggerList::Add(const sr::Ref<TrackTrigger>& trigger,
                                              const sr::Ref<System::String>& label,
                                              const sr::Ref<System::Object>& payload, float distance) {
    Entries->Add(trigger, distance);
    ++Count;
    // Adding keeps no balance: every 16th add rebuilds the tree.
    if (AddsSinceBalance > kBalanceEvery - 2) {
        Entries->Rebalance();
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
    Entries->RemoveUpTo(distance);
    ++Balances;
    Count = 0;
    Entries->Traverse([this](const Tree::NodeRef&, int32_t) { ++Count; });
}

void TrackTriggerList::Walk(float from, float to, const Filter& filter,
                            const std::function<void(float, const sr::Ref<TrackTrigger>&)>& visit) const {
    if (!(from <= to)) return;
    // The tree's nodes in key order, entering only the subtrees that can
    // hold keys in range. A trigger added at a distance already held goes
    // before the ones there, so each run of one distance is handed out
    // reversed: in the order they were added.
    std::vector<Tree::Node*> pending;
    std::vector<Tree::Node*> run;
    const auto flush = [&] {
        for (auto it = run.rbegin(); it != run.rend(); ++it)
            if (filter((*it)->get_Item())) visit((*it)->get_Key(), (*it)->get_Item());
        run.clear();
    };
    Tree::Node* node = Entries->get_Root().get();
    while (node != nullptr || !pending.empty()) {
        while (node != nullptr) {
            pending.push_back(node);
            node = node->get_Key() >= from ? node->get_Left().get() : nullptr;
        }
        node = pending.back();
        pending.pop_back();
        const float key = node->get_Key();
        if (key > to) break;
        if (key >= from) {
            if (!run.empty() && run.front()->get_Key() != key) flush();
            run.push_back(node);
        }
        node = node->get_Right().get();
    }
    flush();
}

void TrackTriggerList::Fill(const sr::Ref<TriggerList>& list, float from, float to, const Filter& filter) const {
    list->Clear();
    Walk(from, to, filter, [&](float, const sr::Ref<TrackTrigger>& trigger) { list->Add(trigger); });
}

bool TrackTriggerList::CheckWith(float from, float to, const Filter& filter) const {
    return Entries->AnyInRange([&filter](const sr::Ref<TrackTrigger>& trigger) { return filter(trigger) && trigger->Check(); },
                               from, to);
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
    Walk(-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
         [](const sr::Ref<TrackTrigger>&) { return true; }, visit);
}

}  // namespace Game
