#pragma once
#include <cstdint>

#include "Game/Framework/Json/JsonText.h"
#include "Game/Online/Cloud/NativeCloud.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// Files directly in one folder; a rooted name stands for itself.
class FileStore : public System::Object {
    SR_CLASS(FileStore, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using Bytes = sr::Ref<sr::Array<uint8_t>>;

    FileStore() = default;
    explicit FileStore(const StringRef& folder) : Folder(folder) {}

    bool Exists(const StringRef& name) const;
    bool Delete(const StringRef& name) const;
    virtual bool WriteAllBytes(const StringRef& name, const Bytes& bytes);
    virtual bool WriteAllText(const StringRef& name, const StringRef& text);
    // Null when the file is not there.
    Bytes ReadAllBytes(const StringRef& name) const;
    StringRef ReadAllText(const StringRef& name) const;
    sr::Ref<sr::Array<StringRef>> GetFiles() const;
    StringRef PathOf(const StringRef& name) const;

    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, Folder);
};

}  // namespace Game
