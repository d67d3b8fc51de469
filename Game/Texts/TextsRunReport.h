#pragma once
#include <cstdint>
#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Reports the texts' side of a headless run in the run summary and the log
// (each line with its frame): "loading pages" lists each page of the
// loading transition as it is fully shown and fully hidden ("0 shown",
// "0 hidden"), "character events" each CharacterConfirmed with its content
// id and the settled state it came in, and each CharacterSelected with the
// content id the model loader is asked for, "texts language" the language in
// force, "texts number" a large number as the texts group it and
// "carousel name" the text the character carousel's centre label shows
// first.
class TextsRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TextsRunReport, OrvanEngine::ScriptBehaviour);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Awake();
    void Update();
    void OnDestroy();

private:
    SR_METHOD(OnCharacterConfirmed);
    SR_METHOD(OnCharacterSelected);
    void OnCharacterConfirmed(int32_t contentId);
    void OnCharacterSelected(int32_t contentId);
    static void Note(const char* list, const std::string& entry);
    void ReportCarousel();

    SR_PRIVATE_FIELD(int32_t, pageIndex) = -1;
    SR_PRIVATE_FIELD(bool, pageShown) = false;
    SR_PRIVATE_FIELD(bool, languageReported) = false;
    SR_PRIVATE_FIELD(bool, carouselReported) = false;
};

}  // namespace Game
