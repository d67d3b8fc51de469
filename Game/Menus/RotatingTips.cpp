#include "Game/Menus/RotatingTips.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Texts/LocalizedLabel.h"
#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

// A non-negative position below the count, whatever was stored.
int32_t Wrap(int32_t position, int32_t count) {
    const int32_t rest = position % count;
    return rest < 0 ? rest + count : rest;
}

}  // namespace

void RotatingTips::Start() {
    InteractionBlocker::Register(sr::Ref<RotatingTips>(this), BlockerKind::RunStats, nullptr);
    EventBus::Listen<Events::SaveRequested>(sr::Ref<RotatingTips>(this));
}

void RotatingTips::OnDestroy() { EventBus::Unlisten<Events::SaveRequested>(sr::Ref<RotatingTips>(this)); }

void RotatingTips::OnSaveDataLoaded(sr::Ref<SaveDataSection> root) {
    index = root->GetInt(sr::Str(SaveKeys::TipPositionKey));
    if (Count() > 0) index = Wrap(index, Count());
    loaded = true;
    ShowNext();
}

void RotatingTips::OnSaveRequested() { SaveData::SetInt(sr::Str(SaveKeys::TipPositionKey), index); }

void RotatingTips::ShowNext() {
    const int32_t count = Count();
    int32_t shown = count == 0 ? 0 : Wrap(index, count);
    int32_t tried = 0;
    while (tried < count && FeatureRestrictions::IsFeatureBlocked((*tips)[shown]->featureId)) {
        shown = (shown + 1) % count;
        ++tried;
    }
    if (tried == count) {
        if (!nothingToShowLogged)
            OrvanEngine::Debug::LogWarning(sr::Str("RotatingTips on " + get_gameObject()->get_name()->ToUtf8() +
                                                   " has no tip to show"));
        nothingToShowLogged = true;
        return;
    }
    const sr::Ref<TipEntry>& tip = (*tips)[shown];
    LocalizedLabel::RefreshOn(headerObject);
    LocalizedLabel::RefreshOn(subHeaderObject);
    LocalizedLabel::SetKeyOn(tipObject, tip->textKey);
    if (tipIcon != nullptr) tipIcon->set_spriteName(tip->iconSprite);
    index = (shown + 1) % count;
}

}  // namespace Game
