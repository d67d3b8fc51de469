#pragma once
#include <cstdint>

#include "Game/Framework/Json/JsonText.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// One file of the cloud container as the document list describes it.
class CloudDocument : public System::Object {
    SR_CLASS(CloudDocument, System::Object);

public:
    using DocumentList = System::Collections::Generic::List<sr::Ref<CloudDocument>>;

    CloudDocument() = default;
    // Keys left out keep their defaults. An "isDownloaded" other than true or
    // false raises a format error; a "contentChangedDate" that is no finite
    // date-time keeps the default with one warning.
    explicit CloudDocument(const sr::Ref<JsonObject>& record);
    // Null (after one logged error) when the text is not a list of records.
    static sr::Ref<DocumentList> FromJsonList(const sr::Ref<System::String>& json);
    sr::Ref<System::String> ToString() const override;

    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, FileName);
    SR_NONSERIALIZED_FIELD(bool, IsDownloaded) = false;
    SR_NONSERIALIZED_FIELD(System::DateTime, ContentChangedDate);
};

}  // namespace Game
