#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Game/Framework/Singleton.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class RemoteLinkPrompt : public Singleton<RemoteLinkPrompt> {
    SR_CLASS(RemoteLinkPrompt, Singleton<RemoteLinkPrompt>);

public:
    using StringRef = sr::Ref<System::String>;

    SR_NONSERIALIZED_FIELD(StringRef, resolvedUrl);
    SR_NONSERIALIZED_FIELD(StringRef, seenKey);
    SR_NONSERIALIZED_FIELD(bool, seen) = false;
    SR_NONSERIALIZED_FIELD(StringRef, defaultUrl);

    void Construct() override;

    bool ShouldShow();
    // The configured address, trimmed, when it is an allowed https address;
    // otherwise (none, another scheme or host, no address) the default.
    StringRef ResolveUrl() const;
    // Opens the address the last ShouldShow found; nothing before one.
    void OpenLink();
    void Dismiss();

private:
    SR_METHOD(OpenLink);
    SR_METHOD(Dismiss);
};

}  // namespace Game
