#pragma once
// The post-run map's own names: the events it sends and hears, the sections
// and keys of its data, its save keys and its preference keys. The data's
// section names and keys are written lower-case, as the configuration
// reader keeps them.
#include <string_view>

namespace Game::MapNames {

// A stage's own configuration: its settings, its path and its scenery.
inline constexpr std::string_view StageSettingsSection = "settings";
inline constexpr std::string_view PathSection = "path";
inline constexpr std::string_view KindKey = "kind";
inline constexpr std::string_view NodeKeyPrefix = "node";
inline constexpr std::string_view NodePositionSuffix = "_position";
inline constexpr std::string_view NodeControlInfix = "_control";
inline constexpr std::string_view ScenerySection = "scenery";
inline constexpr std::string_view SceneryNameKey = "resource";
inline constexpr std::string_view SceneryPositionKey = "position";
inline constexpr std::string_view SceneryRotationKey = "rotation";
inline constexpr std::string_view SceneryScaleKey = "scale";
inline constexpr std::string_view VectorOpening = "(";
inline constexpr std::string_view VectorSeparator = ", ";
inline constexpr std::string_view VectorClosing = ")";
// The material property a scenery object draws its random phase into.
inline constexpr std::string_view SceneryPhaseProperty = "_Phase";

// The stage list: one section a stage, "mapstage_<index>".
inline constexpr std::string_view StageSectionPrefix = "mapstage";
inline constexpr std::string_view StageSectionSeparator = "_";
inline constexpr std::string_view StageStartKey = "start";
inline constexpr std::string_view StageEndKey = "end";
inline constexpr std::string_view StageNameKey = "file";
// A stage's reward track is named "track_<index>".
inline constexpr std::string_view TrackNamePrefix = "track_";

// A reward track's entries, three a reward.
inline constexpr std::string_view RewardKeyPrefix = "reward";
inline constexpr std::string_view RewardKindPrefix = "kind";
inline constexpr std::string_view RewardItemPrefix = "item";
// Granted in place of a one-time item the player owns already.
inline constexpr std::string_view FallbackRewardItem = "ring_pack";

// A generated stage's distances in its settings, and its rewards' section.
inline constexpr std::string_view GeneratedStartKey = "generatedstart";
inline constexpr std::string_view GeneratedEndKey = "generatedend";
inline constexpr std::string_view GeneratedRewardsSection = "generatedrewards";

// The loader's keys in the game's configuration, its files and folders.
inline constexpr std::string_view MapConfigSection = "mapdata";
inline constexpr std::string_view StageListFileKey = "stagelistfile";
inline constexpr std::string_view TrackFileKey = "trackfile";
inline constexpr std::string_view DataVersionKey = "dataversion";
inline constexpr std::string_view DefaultStageListFile = "stages.txt";
inline constexpr std::string_view DefaultTrackFile = "tracks.txt";
inline constexpr std::string_view StageFolder = "MapStages";
inline constexpr std::string_view PathSeparator = "/";
inline constexpr std::string_view FileUrlPrefix = "file://";
inline constexpr std::string_view CacheBreaker = "?t=";

// The preferences of the last complete download.
inline constexpr std::string_view CachedListUrlKey = "MapCachedListUrl";
inline constexpr std::string_view CachedTrackUrlKey = "MapCachedTrackUrl";
inline constexpr std::string_view CachedStageUrlKeyFormat = "MapCachedStageUrl{0}";
inline constexpr std::string_view CachedStageCountKey = "MapCachedStageCount";
inline constexpr std::string_view CachedExpectedKey = "MapCachedExpected";
inline constexpr std::string_view CachedVersionKey = "MapCachedVersion";
inline constexpr std::string_view CachedNone = "none";

inline constexpr std::string_view HistoryConfigSection = "historyconfigsection";
inline constexpr std::string_view HistorySavedAtFormat = "yyyy-MM-dd HH:mm:ss";
inline constexpr std::string_view StoredLineJoiner = "|";

// The tracker's texts: the distance label, the next-reward notice, the
// figure's notice tag and the item icons' resource path.
inline constexpr std::string_view DistanceFormatKey = "MapDistanceFormat";
inline constexpr std::string_view RewardNoticeFormatKey = "MapRewardNoticeFormat";
inline constexpr std::string_view FigureNoticeTag = "map_figure";
inline constexpr std::string_view GoalNoticeTag = "map_goal";
// A tapped reward's distance.
inline constexpr std::string_view RewardDistanceNoticeKey = "MapRewardDistanceNotice";
inline constexpr std::string_view ItemIconPathFormat = "Game/Items/{0}";

// The marker's portrait of character 0, the fly-in's animator state and
// the walker's coroutine.
inline constexpr std::string_view DefaultPortraitPath = "Store/Icons/portrait_default";
inline constexpr std::string_view FlyInState = "FlyInState";
inline constexpr std::string_view DestroyLaterRoutine = "DestroyLater";

// The device features of the map's render texture.
inline constexpr std::string_view LowResolutionMapFeature = "MapLowResolution";
inline constexpr std::string_view ReleaseMapTextureFeature = "MapTextureRelease";

// The tracker's coroutines, started and stopped by name.
inline constexpr std::string_view ShowProgressRoutine = "ShowProgress";
inline constexpr std::string_view AdvanceProgressRoutine = "AdvanceProgress";
inline constexpr std::string_view PrepareMapRoutine = "PrepareMap";
inline constexpr std::string_view DelayedLoopStartRoutine = "DelayedLoopStart";
inline constexpr std::string_view FadeLoopRoutine = "FadeLoop";

}  // namespace Game::MapNames
