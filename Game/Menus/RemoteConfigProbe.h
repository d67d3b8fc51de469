#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Seven coroutines start together: five single downloads and two pairs,
// the second address of a pair asked only once the first has ended.
class RemoteConfigProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RemoteConfigProbe, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    static constexpr int32_t kAddressCount = 9;
    // The nine addresses, in starting order (ProbeUrl1 to ProbeUrl9).
    static sr::Array<StringRef>& get_Addresses();
    SR_STATIC_FIELD(sr::Ref<sr::Array<StringRef>>, addresses);  // made at first use
    SR_NONSERIALIZED_FIELD(int32_t, parsed) = 0;  // texts that arrived and were parsed

private:
    SR_METHOD(Start);
    void Start();
    sr::Coro FetchPair(StringRef first, StringRef second);
    sr::Coro Fetch(StringRef address);
};

}  // namespace Game
