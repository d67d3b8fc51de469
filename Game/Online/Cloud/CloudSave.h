#pragma once
// The game's bindings of the cloud plug-in: NativeCloud calls one entry point
// per method on the phone's platform (8) and answers a neutral value
// elsewhere; CloudPrefs is what the game uses: it writes the cloud store and
// the player preferences alike and reads the cloud store alone. The document
// store keeps named files in the cloud container when it was available at
// its first use, else in the persistent data folder, for the whole run.
#include <cstdint>

#include "Game/Framework/Json/JsonText.h"
#include "Game/Online/Cloud/FileStore.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The cloud container's folder: a name already there is written in place;
// a new one is written to the persistent data folder and handed to the
// cloud (false when the hand-over fails; the file then stays there).
class CloudFileStore : public FileStore {
    SR_CLASS(CloudFileStore, FileStore);

public:
    CloudFileStore() = default;
    explicit CloudFileStore(const StringRef& folder) : FileStore(folder) {}
    bool WriteAllBytes(const StringRef& name, const Bytes& bytes) override;
    bool WriteAllText(const StringRef& name, const StringRef& text) override;
};

class DocumentStore : public System::Object {
    SR_CLASS(DocumentStore, System::Object);

public:
    using StringRef = sr::Ref<System::String>;

    static bool Exists(const StringRef& name) { return Current()->Exists(name); }
    static bool Delete(const StringRef& name) { return Current()->Delete(name); }
    static bool WriteAllBytes(const StringRef& name, const FileStore::Bytes& bytes) {
        return Current()->WriteAllBytes(name, bytes);
    }
    static bool WriteAllText(const StringRef& name, const StringRef& text) { return Current()->WriteAllText(name, text); }
    static FileStore::Bytes ReadAllBytes(const StringRef& name) { return Current()->ReadAllBytes(name); }
    static StringRef ReadAllText(const StringRef& name) { return Current()->ReadAllText(name); }
    static sr::Ref<sr::Array<StringRef>> GetFiles() { return Current()->GetFiles(); }
    // Chosen at the first use of the run.
    static sr::Ref<FileStore> Current();

    SR_STATIC_FIELD(sr::Ref<FileStore>, store);
};

}  // namespace Game
