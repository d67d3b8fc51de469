#include "Game/Track/TemplateDatabase.h"

#include "Game/Track/TemplateGenerator.h"
#include "Game/Track/TemplateParameters.h"

namespace Game {

using TemplateKinds::kBarrierKind;

int32_t TemplateDatabase::CountWithTag(TemplateTag tag) const {
    int32_t count = 0;
    for (const sr::Ref<GameplayTemplate>& entry : *Templates)
        if (entry->HasTag(tag)) ++count;
    return count;
}

sr::Ref<GameplayTemplate> TemplateDatabase::GetWithTag(TemplateTag tag, int32_t index) const {
    for (const sr::Ref<GameplayTemplate>& entry : *Templates)
        if (entry->HasTag(tag) && index-- == 0) return entry;
    return Templates->get_Count() > 0 ? (*Templates)[0] : nullptr;
}

sr::Ref<GameplayTemplate> TemplateDatabase::PickRandom(const sr::Ref<System::Random>& random) const {
    if (Templates->get_Count() == 0) return nullptr;
    return (*Templates)[random->Next(Templates->get_Count())];
}

sr::Ref<GameplayTemplate> TemplateDatabase::PickRandomDifferent(const sr::Ref<TemplateList>& list,
                                                                const sr::Ref<System::Random>& random,
                                                                const sr::Ref<GameplayTemplate>& previous) {
    if (list == nullptr || list->get_Count() == 0) return nullptr;
    int32_t index = random->Next(list->get_Count());
    if ((*list)[index].get() == previous.get()) index = (index + 1) % list->get_Count();
    return (*list)[index];
}

void TemplateDatabase::RefreshBarrierFlags(const sr::Ref<TemplateList>& templates) {
    for (const sr::Ref<GameplayTemplate>& entry : *templates) entry->HasBarrier = entry->CountPrimaries(kBarrierKind) > 0;
}

void TemplateDatabase::PrepareForBuild() {
    sr::Ref<TemplateParameters> parameters = GetComponent<TemplateParameters>();
    const int32_t blockSize = parameters != nullptr ? parameters->RowBlock : kDefaultBlockSize;
    for (const sr::Ref<GameplayTemplate>& entry : *Templates) GameplayTemplate::Prepare(entry, blockSize);
}

}  // namespace Game
