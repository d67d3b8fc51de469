#include "Game/Map/MapRewardTracks.h"
#include "Game/Map/MapRewardTrack.h"
#include "Game/Map/MapReward.h"

#include "Game/Framework/EventBus.h"
#include "Game/Map/MapAudio.h"
#include "Game/Map/MapDataLoader.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStageGenerator.h"
#include "Game/Map/MapStripManager.h"
#include "Game/Popups/RewardNotices.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreServices.h"
#include "Game/Online/WebRequest.h"
#include "ScriptAPI/Application.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

bool Listed(const sr::Ref<sr::Array<sr::Ref<System::String>>>& ids, const sr::Ref<System::String>& id) {
    if (ids.get() == nullptr) return false;
    for (const sr::Ref<System::String>& listed : *ids)
        if (listed.get() != nullptr && Store::NormaliseId(listed)->View() == id->View()) return true;
    return false;
}

}  // namespace

void MapRewardTracks::Construct() {
    Singleton<MapRewardTracks>::Construct();
    fallbackItemId = sr::Str(MapNames::FallbackRewardItem);
    tracks = TrackList::New();
}

sr::Coro MapRewardTracks::Start() {
    EventBus::Listen<Events::MapDataLoaded>(sr::Ref<System::Object>(this));
    if (shippedTrackFile.get() == nullptr || shippedTrackFile->Length() == 0) co_return;
    const StringRef folder = OrvanEngine::Application::get_streamingAssetsPath();
    const auto request = WebRequest::StartAddress(
        MapDataLoader::CombinePath(MapDataLoader::FileUrlPrefix(folder) + folder, shippedTrackFile), false);
    while (!request->get_IsDone()) co_yield request->get_Coroutine();
    if (dataTracks || request->get_Failed()) co_return;
    const ConfigParser::Sections sections = ConfigParser::Parse(request->get_Text());
    if (sections.get() == nullptr || MapDataLoader::CheckFile(MapDataFile::TrackFile, sections).get() != nullptr) {
        OrvanEngine::Debug::LogWarning(sr::Str("MapRewardTracks: rejected the map file ") + request->get_Url());
        co_return;
    }
    Load(sections);
}

void MapRewardTracks::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void MapRewardTracks::OnMapDataLoaded(sr::Ref<System::Object> sections) {
    const auto array = sr::Ref<sr::Array<sr::Ref<ConfigSection>>>(
        dynamic_cast<sr::Array<sr::Ref<ConfigSection>>*>(sections.get()));
    if (array.get() != nullptr && array->Length() > 0) {
        dataTracks = true;
        Load(array);
    }
    NormaliseAll();
}

void MapRewardTracks::Load(const ConfigParser::Sections& sections) {
    tracks = TrackList::New();
    if (sections.get() != nullptr)
        for (const sr::Ref<ConfigSection>& section : *sections) tracks->Add(TrackFromSection(section));
    NormaliseAll();
}

void MapRewardTracks::NormaliseAll() {
    for (const sr::Ref<MapRewardTrack>& track : *tracks) Normalise(*track);
}

sr::Ref<MapRewardTrack> MapRewardTracks::FindTrack(const StringRef& name) const {
    if (name.get() == nullptr) return nullptr;
    for (const sr::Ref<MapRewardTrack>& track : *tracks)
        if (track->name.get() != nullptr && track->name->View() == name->View()) return track;
    return nullptr;
}

MapRewardTracks::StringRef MapRewardTracks::get_FallbackItemId() {
    const sr::Ref<MapRewardTracks> instance = get_Instance();
    return instance == nullptr ? sr::Str(MapNames::FallbackRewardItem) : instance->fallbackItemId;
}

sr::Ref<MapRewardTrack> MapRewardTracks::TrackFromSection(const sr::Ref<ConfigSection>& section) {
    auto track = sr::New<MapRewardTrack>();
    track->name = section->name;
    if (section->entries.get() == nullptr) return track;
    sr::Ref<MapReward> current;
    const StringRef rewardPrefix = sr::Str(MapNames::RewardKeyPrefix), kindPrefix = sr::Str(MapNames::RewardKindPrefix),
                    itemPrefix = sr::Str(MapNames::RewardItemPrefix);
    for (const sr::Ref<ConfigEntry>& entry : *section->entries) {
        const StringRef key = sr::ToLowerInvariant(entry->key.get());
        const bool isReward = key->StartsWith(rewardPrefix);
        const bool isKind = !isReward && key->StartsWith(kindPrefix);
        const bool isItem = !isReward && !isKind && key->StartsWith(itemPrefix);
        if (isReward) {
            current = sr::New<MapReward>();
            track->rewards->Add(current);
        } else if ((isKind || isItem) && current.get() == nullptr) {
            throw sr::Error<System::FormatException>("the entry \"" + key->ToUtf8() + "\" of the track \"" +
                                                     (section->name.get() ? section->name->ToUtf8() : "") +
                                                     "\" comes before any reward");
        } else if (isKind) {
            current->kind = sr::EnumParse<MapRewardKind>(entry->value.get() ? entry->value->View() : u"", false);
        } else if (isItem) {
            current->itemId = Store::NormaliseId(entry->value);
        }
    }
    return track;
}

sr::Ref<ConfigSection> MapRewardTracks::TrackToSection(const MapRewardTrack& track) {
    auto entries = System::Collections::Generic::List<sr::Ref<ConfigEntry>>::New();
    for (int32_t n = 0; n < track.rewards->Count(); ++n) {
        const sr::Ref<MapReward>& reward = (*track.rewards)[n];
        const StringRef number = System::Int32::ToString(n);
        const StringRef rewardKey = sr::Str(MapNames::RewardKeyPrefix) + number;
        entries->Add(sr::New<ConfigEntry>(rewardKey, rewardKey));
        entries->Add(sr::New<ConfigEntry>(sr::Str(MapNames::RewardKindPrefix) + number, sr::EnumToString(reward->kind)));
        entries->Add(sr::New<ConfigEntry>(sr::Str(MapNames::RewardItemPrefix) + number,
                                          reward->itemId.get() != nullptr ? reward->itemId : sr::Str("")));
    }
    return sr::New<ConfigSection>(track.name, entries->ToArray());
}

void MapRewardTracks::Normalise(MapRewardTrack& track) {
    MapRewardTrack::RewardList& rewards = *track.rewards;
    if (rewards.Count() == 0 || rewards[rewards.Count() - 1]->kind != MapRewardKind::Goal)
        rewards.Add(sr::New<MapReward>(MapRewardKind::Goal));
    const int32_t n = rewards.Count();
    for (int32_t i = 0; i + 1 < n; ++i) rewards[i]->position = float(i) / float(n - 1);
    rewards[n - 1]->position = 1.f;
    rewards[0]->position = 0.001f;
}

bool MapRewardTracks::MayGrant(const StringRef& itemId) {
    if (itemId.get() == nullptr) return false;
    const sr::Ref<StoreItem> item = Store::GetItem(itemId);
    if (item.get() == nullptr || item->kind == StoreItemKind::Pack) return false;
    const StringRef id = Store::NormaliseId(itemId);
    const sr::Ref<MapRewardTracks> tracks = get_Instance();
    if (tracks != nullptr && Listed(tracks->allowedItemIds, id)) return true;
    const sr::Ref<MapStageGenerator> generator = MapStageGenerator::get_Instance();
    return generator != nullptr && Listed(generator->rewardItemIds, id);
}

}  // namespace Game
