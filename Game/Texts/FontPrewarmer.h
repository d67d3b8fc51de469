#pragma once
// Draws, once and out of sight, the texts a screen is about to need, so
// that the dynamic font holds their glyphs before the screen shows: a list
// of texts (a localization key or a fixed text, each with a size) and the
// descriptions of the three active missions. The labels live a quarter of
// a second.
#include <cstdint>
#include <string_view>

#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Font.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

namespace FontPrewarmNames {
inline constexpr std::string_view RootName = "FontPrewarmLabels";
inline constexpr std::string_view LabelPrefix = "FontPrewarmLabel";
inline constexpr std::string_view RequestedText = "0123456789,.:x+%";
inline constexpr int32_t RequestedSize = 1000;
inline constexpr int32_t MissionFontSize = 70;
inline constexpr float LabelLifetime = 0.25f;
}  // namespace FontPrewarmNames

class FontPrewarmEntry : public System::Object {
    SR_CLASS(FontPrewarmEntry, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<System::String>, key);
    SR_FIELD(sr::Ref<System::String>, text);
    SR_FIELD(int32_t, fontSize) = 0;
};

class FontPrewarmer : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FontPrewarmer, OrvanEngine::ScriptBehaviour);

public:
    using LabelList = System::Collections::Generic::List<sr::Ref<Panelkit::UILabel>>;
    using EntryArray = sr::Array<sr::Ref<FontPrewarmEntry>>;

    FontPrewarmer();

    SR_FIELD(sr::Ref<EntryArray>, entries);
    SR_FIELD(sr::Ref<OrvanEngine::Font>, labelFont);
    SR_FIELD(sr::Ref<OrvanEngine::Font>, requestFont);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, root);
    SR_NONSERIALIZED_FIELD(sr::Ref<LabelList>, labels);
    SR_STATIC_FIELD(sr::Ref<FontPrewarmer>, Instance);

    // Rebuilds the scene's pre-warmer; nothing while none has woken.
    static void Refresh();
    void Rebuild();
    void Cleanup();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(Cleanup);
    void Awake();
    void OnDestroy();
    void EnsureRoot();
    void FillMissionLabels();
    sr::Ref<Panelkit::UILabel> AddLabel();
};

}  // namespace Game
