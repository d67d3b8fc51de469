#pragma once
// On the object "NativeAdManager": the native advert's replies, in the least
// form the panels need until the advert panels arrive. A reply's fields
// ("key=value|" pairs; a value may hold "=", the first pair of a key counts)
// are kept without showing; a show request ("REFRESH" or the empty text)
// with fields kept is counted as one. The panels' own shows and hides of
// the advert at an anchor are counted too.
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class NativeAdManager : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(NativeAdManager, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using FieldTable = System::Collections::Generic::StringDictionary;

    static void Show(const sr::Ref<OrvanEngine::Object>& anchor, bool show) {
        if (show && anchor != nullptr) ++shows;
    }
    static void Hide() { ++hides; }
    static sr::Ref<FieldTable> ParseAdFields(const StringRef& text);

    SR_STATIC_FIELD(int32_t, shows) = 0;
    SR_STATIC_FIELD(int32_t, hides) = 0;
    SR_STATIC_FIELD(sr::Ref<FieldTable>, fields);  // the last advert's; none before one arrives
    SR_STATIC_FIELD(int32_t, received) = 0;
    SR_STATIC_FIELD(int32_t, showRequests) = 0;  // the ones with fields kept

    SR_METHOD(OnNativeAdReceived);
    SR_METHOD(OnNativeAdShow);
    void OnNativeAdReceived(const sr::Ref<System::Object>& text);
    void OnNativeAdShow(const sr::Ref<System::Object>& text);
};

}  // namespace Game
