#pragma once
// The game's bindings of the cloud plug-in: NativeCloud calls one entry point
// per method on the phone's platform (8) and answers a neutral value
// elsewhere; CloudPrefs is what the game uses: it writes the cloud store and
// the player preferences alike and reads the cloud store alone. The document
// store keeps named files in the cloud container when it was available at
// its first use, else in the persistent data folder, for the whole run.
#include <cstdint>

#include "Game/Framework/Json/JsonText.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class NativeCloud : public System::Object {
    SR_CLASS(NativeCloud, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using TextList = System::Collections::Generic::List<StringRef>;
    static constexpr int32_t kPhonePlatform = 8;

    // Whether the engine's platform is the phone's (or the one set below).
    static bool OnPhone();
    static bool Synchronize();
    static bool HasKey(const StringRef& key);
    // Null when the plug-in's text is not a list of texts.
    static sr::Ref<TextList> GetAllKeys();
    static void RemoveKey(const StringRef& key);
    static void RemoveAllKeys();
    static void SetInt(int32_t value, const StringRef& key);
    static int32_t GetInt(const StringRef& key);
    static void SetDouble(const StringRef& key, double value);
    static float GetDouble(const StringRef& key);
    static void SetString(const StringRef& value, const StringRef& key);
    // Null when absent on the phone; the empty text elsewhere.
    static StringRef GetString(const StringRef& key);
    static void SetBool(bool value, const StringRef& key);
    static bool GetBool(const StringRef& key);
    static void SetDictionaryJson(const StringRef& json, const StringRef& key);
    // Null when the plug-in's text is not an object.
    static sr::Ref<JsonObject> GetDictionary(const StringRef& key);
    static StringRef GetUbiquityIdentityToken();
    static bool IsDocumentStoreAvailable();
    static StringRef GetDocumentsPath();
    static bool IsFileInCloud(const StringRef& name);
    static bool IsFileDownloaded(const StringRef& name);
    static bool AddFile(const StringRef& name);
    static void EvictFile(const StringRef& name);

    // -1: the engine's platform; another value stands for it (tests).
    SR_STATIC_FIELD(int32_t, platform) = -1;
};

class CloudPrefs : public System::Object {
    SR_CLASS(CloudPrefs, System::Object);

public:
    using StringRef = sr::Ref<System::String>;

    static bool Synchronize() { return NativeCloud::Synchronize(); }
    static bool HasKey(const StringRef& key) { return NativeCloud::HasKey(key); }
    static sr::Ref<NativeCloud::TextList> GetAllKeys() { return NativeCloud::GetAllKeys(); }
    static void RemoveKey(const StringRef& key);
    static void RemoveAllKeys();
    static void SetInt(const StringRef& key, int32_t value);
    static int32_t GetInt(const StringRef& key) { return NativeCloud::GetInt(key); }
    static void SetFloat(const StringRef& key, float value);
    static float GetFloat(const StringRef& key) { return NativeCloud::GetDouble(key); }
    static void SetString(const StringRef& key, const StringRef& value);
    static StringRef GetString(const StringRef& key) { return NativeCloud::GetString(key); }
    static void SetBool(const StringRef& key, bool value);
    static bool GetBool(const StringRef& key) { return NativeCloud::GetBool(key); }
    // A dictionary that cannot be written as JSON stores nothing.
    static void SetDictionary(const StringRef& key, const sr::Ref<JsonObject>& dictionary);
    static sr::Ref<JsonObject> GetDictionary(const StringRef& key) { return NativeCloud::GetDictionary(key); }
    // Fixed at the first ask of the run.
    static bool IsDocumentStoreAvailable();

    SR_STATIC_FIELD(int32_t, documentStoreFlag) = -1;  // -1 until the first ask, then 0 or 1
};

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
