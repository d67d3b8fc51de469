#pragma once
#include <cstdint>

#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Puts the current language's text of a key on the label of its object:
// caseMode 0 upper case, 1 lower case, any other as written.
class LocalizedLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LocalizedLabel, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;

    SR_FIELD(int32_t, caseMode) = 2;
    SR_FIELD(StringRef, key);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, label);

    // The key's text in the case mode; null for an empty key.
    StringRef GetText() const;
    // Stores the key and returns its text; the label is left as it is.
    StringRef SetKey(const StringRef& value);
    // Shows the text on the label. Null leaves it, and so does the
    // missing-text marker of a key the tables lack: the label keeps the
    // text it has (a warning names the key).
    void ShowText(const StringRef& text);
    void SetKeyAndShow(const StringRef& value) {
        key = value;
        ShowText(GetText());
    }
    void SetCaseModeAndShow(const StringRef& text, int32_t mode) {
        caseMode = mode;
        ShowText(text);
    }
    // Fetches the object's label; an object without one raises.
    void EnsureLabel();
    // The first label of the object or below it, inactive ones too: sets its
    // key and shows it (RefreshOn shows it again). Nothing without one.
    static void SetKeyOn(const sr::Ref<OrvanEngine::GameObject>& target, const StringRef& value);
    static void RefreshOn(const sr::Ref<OrvanEngine::GameObject>& target);

protected:
    SR_METHOD(Start);
    void Start() { EnsureLabel(); }

private:
    static sr::Ref<LocalizedLabel> FindOn(const sr::Ref<OrvanEngine::GameObject>& target);
};

// A label's key by the build's variant: the key of the last entry of the
// build's variant whose key is not empty.
class VariantLabelKeyEntry : public System::Object {
    SR_CLASS(VariantLabelKeyEntry, System::Object);

public:
    SR_FIELD(int32_t, variant) = 0;
    SR_FIELD(sr::Ref<System::String>, key);
};

class VariantLabelKey : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(VariantLabelKey, OrvanEngine::ScriptBehaviour);

public:
    using EntryList = System::Collections::Generic::List<sr::Ref<VariantLabelKeyEntry>>;
    static constexpr int32_t kBuildVariant = 4;

    SR_FIELD(sr::Ref<EntryList>, entries);
    SR_FIELD(sr::Ref<LocalizedLabel>, localizedLabel);

    void ApplyVariant(int32_t variant);

protected:
    SR_METHOD(Start);
    void Start() { ApplyVariant(kBuildVariant); }
};

// The base of the components that adjust a localized label after its text
// changed: callers set the label's key or text, then Refresh the adjuster on
// the same object. The adjustment runs again when the object starts (its
// LocalizedLabel taken from the object then, which must have one) and each
// time it is enabled again; the base adjusts nothing.
class LocalizedLabelAdjuster : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LocalizedLabelAdjuster, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<LocalizedLabel>, localizedLabel);
    sr::Ref<LocalizedLabel> get_localizedLabel() const { return localizedLabel; }
    void set_localizedLabel(const sr::Ref<LocalizedLabel>& value) { localizedLabel = value; }
    void Refresh() {
        if (localizedLabel != nullptr) Apply(false);
    }

protected:
    // The adjustment; reenabled when the object was enabled again.
    virtual bool Apply(bool reenabled) {
        (void)reenabled;
        return false;
    }
    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    void Start();
    void OnEnable() {
        if (started) Apply(true);
    }

private:
    SR_PRIVATE_FIELD(bool, started) = false;
};

// Shows the label's text again on request and when the application resumes.
class LocalizedLabelRefresher : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LocalizedLabelRefresher, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<LocalizedLabel>, localizedLabel);
    void Refresh();

protected:
    SR_METHOD(OnApplicationPause);
    void OnApplicationPause(bool paused) {
        if (!paused) Refresh();
    }
};

// Fills the label's text, as a format, with the time since start every
// frame; a text that is no format is shown as it is (and said once).
class LocalizedTimeLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LocalizedTimeLabel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<LocalizedLabel>, localizedLabel);

protected:
    SR_METHOD(Update);
    void Update();

private:
    SR_PRIVATE_FIELD(sr::Ref<System::String>, badFormatKey);
};

}  // namespace Game
