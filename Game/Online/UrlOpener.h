#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// Asks the system to open an address (a web page or another application's
// link); true when it could.
class UrlOpener : public System::Object {
    SR_CLASS(UrlOpener, System::Object);

public:
    using StringRef = sr::Ref<System::String>;

    // The second argument is not used.
    static bool Open(const StringRef& url, const StringRef&) { return OpenIfPossible(url); }
    static bool OpenIfPossible(const StringRef& url);
};

}  // namespace Game
