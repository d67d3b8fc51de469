#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// One information page: the string-table keys of its heading and its text.
class ScreenPage : public System::Object {
    SR_CLASS(ScreenPage, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    ScreenPage() = default;
    ScreenPage(StringRef title, StringRef text) : titleKey(std::move(title)), textKey(std::move(text)) {}

    StringRef get_TitleKey() const { return titleKey; }
    StringRef get_TextKey() const { return textKey; }

    SR_NONSERIALIZED_FIELD(StringRef, titleKey);
    SR_NONSERIALIZED_FIELD(StringRef, textKey);
};

// The 22 fixed information pages, and the one call that shows one of them
// on the info-page screen.
class ScreenShortcuts : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ScreenShortcuts, OrvanEngine::ScriptBehaviour);

public:
    using PageArray = sr::Array<sr::Ref<ScreenPage>>;
    static constexpr int32_t kPageCount = 22;

    // The page of a row; IndexOutOfRangeException outside 0..21.
    static sr::Ref<ScreenPage> GetPage(int32_t index);
    // Opens the info-page screen, then hands it the page (so a bad index
    // raises after the screen was opened). NullReferenceException when the
    // screen is refused or has no InfoPageScreen on its target.
    static void ShowScreenPage(int32_t index);

    SR_STATIC_FIELD(sr::Ref<PageArray>, pages);  // made at first use
};

}  // namespace Game
