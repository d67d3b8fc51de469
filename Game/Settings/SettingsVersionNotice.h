#pragma once
// A one-time reveal of items when the settings group number is one the
// configuration lists: at a progress checkpoint (configuration loaded, save
// data usable) the listed items open in the rewards screen, and the number is
// remembered in the save data so the notice shows once per save data. A
// number not listed, one already shown, or an empty item list does nothing
// and records nothing.
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

namespace NoticeNames {
inline constexpr std::string_view VersionSection = "SettingsNotice";
inline constexpr std::string_view VersionKeyPrefix = "group";
inline constexpr std::string_view ItemSection = "SettingsNoticeItems";
inline constexpr std::string_view ItemKeyPrefix = "item";
inline constexpr std::string_view ConfigListEnd = "";
}  // namespace NoticeNames

class SettingsVersionNotice : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SettingsVersionNotice, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using TextList = System::Collections::Generic::List<StringRef>;

    SR_NONSERIALIZED_FIELD(StringRef, versionSection);
    SR_NONSERIALIZED_FIELD(StringRef, versionKeyPrefix);
    SR_NONSERIALIZED_FIELD(StringRef, itemSection);
    SR_NONSERIALIZED_FIELD(StringRef, itemKeyPrefix);
    SR_NONSERIALIZED_FIELD(StringRef, historyKeyPrefix);
    SR_NONSERIALIZED_FIELD(StringRef, historyCountKey);

    sr::Ref<TextList> GetVersionList() const { return ConfigList(versionSection, versionKeyPrefix); }
    sr::Ref<TextList> GetItemList() const { return ConfigList(itemSection, itemKeyPrefix); }

    SR_METHOD(OnProgressCheckpoint);
    void OnProgressCheckpoint();

protected:
    void Construct() override;
    SR_METHOD(Awake);
    void Awake();
    SR_METHOD(OnDestroy);
    void OnDestroy();

private:
    static sr::Ref<TextList> ConfigList(const StringRef& section, const StringRef& prefix);
    sr::Ref<TextList> History() const;
    void Check();
};

}  // namespace Game
