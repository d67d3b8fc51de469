#include "Game/Progress/LocalTopScores.h"

#include <string>

#include "Game/Progress/SessionState.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Online/Social/SocialNames.h"

namespace Game {

LocalTopScores::StringRef LocalTopScores::KeyOf(int32_t position) {
    std::string key(SocialNames::TopScoreKeyTemplate);
    const std::string slot = std::string(SocialNames::TopScoreIndexPrefix) + std::to_string(position);
    for (size_t at = key.find(SocialNames::TopScorePlaceholder); at != std::string::npos;
         at = key.find(SocialNames::TopScorePlaceholder, at + slot.size()))
        key.replace(at, SocialNames::TopScorePlaceholder.size(), slot);
    return sr::Str(key);
}

void LocalTopScores::Start() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::RunScoreFinal>(self, EventBusPriority::First);
    InteractionBlocker::Register(self, BlockerKind::None, InteractionBlocker::KindArray::New(0));
    keys = sr::Array<StringRef>::New(maxCount);
    for (int32_t i = 0; i < maxCount; ++i) (*keys)[i] = KeyOf(i);
    scores = ScoreList::New();
}

void LocalTopScores::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
}

void LocalTopScores::LoadFromSection(const sr::Ref<SaveDataSection>& root) {
    if (root.get() == nullptr || keys.get() == nullptr) return;
    for (int32_t i = 0; i < maxCount; ++i)
        if (const int64_t score = root->GetLong((*keys)[i], 0); score >= 1) scores->Add(score);
}

void LocalTopScores::AddScore(int32_t, int64_t score) {
    if (!SaveDataLoader::get_StateFlag() || scores.get() == nullptr) return;
    scores->Add(score);
    scores->Sort([](int64_t a, int64_t b) { return a > b ? -1 : a < b ? 1 : 0; });
    while (scores->get_Count() > maxCount) scores->RemoveAt(maxCount);
    for (int32_t i = 0; i < scores->get_Count(); ++i) SaveData::SetLong((*keys)[i], (*scores)[i]);
}

int32_t LocalTopScores::get_Count() {
    const sr::Ref<LocalTopScores> top = get_Instance();
    return top != nullptr && top->scores.get() != nullptr ? top->scores->get_Count() : 0;
}

sr::Ref<sr::Array<int64_t>> LocalTopScores::ToArray() {
    const sr::Ref<LocalTopScores> top = get_Instance();
    if (top == nullptr || top->scores.get() == nullptr) return sr::Array<int64_t>::New(0);
    return top->scores->ToArray();
}

}  // namespace Game
