#pragma once
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/NamedObject.h"

// A block of text or raw bytes from the data files (class 49); zero bytes
// are kept. Also the base of the script asset.
class TextAsset : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(TextAsset, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    TextAsset(MemoryLabel label, ObjectCreationMode mode);
    ~TextAsset() override;

    const EngineString& GetScript() const { return m_Script; }
    const EngineString& GetPathName() const { return m_PathName; }
    // Replaces the text; true.
    virtual bool SetScript(const EngineString& text);
    // The second form subclasses override; this one sets the text.
    virtual bool SetScriptDontDirty(const EngineString& text) { return SetScript(text); }
    // Empty for a plain text asset: a lookup of scripts by class name never
    // matches one.
    virtual const EngineString& GetScriptClassName() const;

protected:
    EngineString m_PathName;
    EngineString m_Script;
};
