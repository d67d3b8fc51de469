#include "Runtime/Player/Services/GUIServices.h"

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Player/Services/ServiceSlot.h"
#include "Runtime/Resources/BuiltinResourceManager.h"

namespace {

// A GUI manager that exists and draws nothing, and the default font.
class NullGUIServices final : public IGUIServices {
public:
    void CreateGUIManager() override { m_Manager = true; }
    void DestroyGUIManager() override { m_Manager = false; }
    bool IsGUIManagerCreated() override { return m_Manager; }
    void Repaint() override {}
    void ProcessInputEvents() override {}
    bool GetMouseUsed() override { return false; }
    void SetDefaultGUIFont() override {
        Object* font = GetBuiltinResourceManager().GetResource(kClassFont, "Arial.ttf");
        m_DefaultFontInstanceID = font ? font->GetInstanceID() : 0;
    }
    int GetDefaultGUIFontInstanceID() override { return m_DefaultFontInstanceID; }
    void DrainInputEventQueue() override {}

private:
    bool m_Manager = false;
    int m_DefaultFontInstanceID = 0;
};

NullGUIServices s_Null;
ServiceSlot<IGUIServices> s_Slot(s_Null);

class NullTextMeshServices final : public ITextMeshServices {
public:
    void CollectUnusedTextMeshes(int, int) override {}
    void DestroyAllTextMeshes() override {}
};

NullTextMeshServices s_NullTextMeshes;
ServiceSlot<ITextMeshServices> s_TextMeshSlot(s_NullTextMeshes);

}  // namespace

IGUIServices& GetGUIServices() { return s_Slot.Get(); }
IGUIServices* SetGUIServices(IGUIServices* services) { return s_Slot.Set(services); }

ITextMeshServices& GetTextMeshServices() { return s_TextMeshSlot.Get(); }
ITextMeshServices* SetTextMeshServices(ITextMeshServices* services) { return s_TextMeshSlot.Set(services); }
