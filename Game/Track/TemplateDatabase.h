#pragma once
// The scene's template database: the gameplay templates the template
// generator draws from, and the data builder's hook that prepares them.
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Game/Track/GameplayTemplate.h"
#include "Game/Track/TemplateKinds.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class TemplateDatabase : public Singleton<TemplateDatabase> {
    SR_CLASS(TemplateDatabase, Singleton<TemplateDatabase>);

public:
    using TemplateList = System::Collections::Generic::List<sr::Ref<GameplayTemplate>>;

    static constexpr int32_t kDefaultBlockSize = 16;

    SR_FIELD(sr::Ref<TemplateList>, Templates);

    TemplateDatabase() : Templates(TemplateList::New()) {}

    int32_t CountWithTag(TemplateTag tag) const;
    // The index-th template of the tag in list order; past them, the first of the list.
    sr::Ref<GameplayTemplate> GetWithTag(TemplateTag tag, int32_t index) const;
    sr::Ref<GameplayTemplate> PickRandom(const sr::Ref<System::Random>& random) const;
    int32_t IndexOf(const sr::Ref<GameplayTemplate>& entry) const { return Templates->IndexOf(entry); }
    static sr::Ref<GameplayTemplate> PickRandomDifferent(const sr::Ref<TemplateList>& list,
                                                         const sr::Ref<System::Random>& random,
                                                         const sr::Ref<GameplayTemplate>& previous);
    static void RefreshBarrierFlags(const sr::Ref<TemplateList>& templates);

    // The data builder's hook: prepares every authored template with the
    // block size of the template parameters beside the database.
    void PrepareForBuild();
};

}  // namespace Game
