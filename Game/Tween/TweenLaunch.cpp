// What every entry point shares: the pair builder, the normaliser of a
// caller's table and the launcher.
#include "Game/Tween/TweenEngine.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/CultureInfo.h"

namespace Game {

namespace A = TweenArg;

sr::Ref<DictionaryWrapper> TweenEngine::MakeArgs(const sr::Ref<sr::Array<sr::Ref<System::Object>>>& pairs) {
    const int32_t count = pairs->Length();
    sr::Ref<DictionaryWrapper> table = DictionaryWrapper::New(count / 2);
    if (count % 2 != 0) return nullptr;
    for (int32_t i = 0; i < count - 1; i += 2) table->Add((*pairs)[i], (*pairs)[i + 1]);
    return table;
}

sr::Ref<DictionaryWrapper> TweenEngine::NormalizeArgs(const sr::Ref<DictionaryWrapper>& table) {
    // The conversions land in the caller's table, so its entries are walked
    // from a snapshot.
    sr::Ref<DictionaryWrapper> snapshot = table->Copy();
    for (const DictionaryWrapper::Entry& entry : *snapshot) {
        const System::Object* value = entry.second.get();
        if (!value) sr::detail::ThrowNullReference();
        if (value->GetClass() == sr::ClassOf<int32_t>())
            table->Set(entry.first, sr::Box(static_cast<float>(sr::Unbox<int32_t>(entry.second))));
        else if (value->GetClass() == sr::ClassOf<double>())
            table->Set(entry.first, sr::Box(static_cast<float>(sr::Unbox<double>(entry.second))));
    }
    sr::Ref<DictionaryWrapper> lowered = DictionaryWrapper::New(table->get_Count());
    for (const DictionaryWrapper::Entry& entry : *table)
        lowered->Add(sr::ToLowerInvariant(entry.first->ToString().get()), entry.second);
    return lowered;
}

void TweenEngine::LaunchTween(const sr::Ref<OrvanEngine::GameObject>& target, const sr::Ref<DictionaryWrapper>& table) {
    if (!table->ContainsKey(A::Id)) table->Set(A::Id, GenerateTweenId());
    if (!table->ContainsKey(A::Target)) table->Set(A::Target, target);
    Tweens()->Insert(0, table);
    // By type: the engine adds a script component by class name only when
    // a script asset of that class is loaded, which no scene needs to hold.
    target->AddComponent<TweenEngine>();
}

}  // namespace Game
