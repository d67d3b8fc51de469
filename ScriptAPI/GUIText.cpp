#include "ScriptAPI/GUIText.h"

#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {
constinit InternalCallCell<System::String*(GUIText*)> s_GetText{"OrvanEngine.GUIText::get_text()"};
constinit InternalCallCell<void(GUIText*, System::String*)> s_SetText{"OrvanEngine.GUIText::set_text(System.String)"};
constinit InternalCallCell<Object*(GUIText*)> s_GetMaterial{"OrvanEngine.GUIText::get_material()"};
}  // namespace

sr::Ref<System::String> GUIText::get_text() { return sr::Ref<System::String>(s_GetText(this)); }
void GUIText::set_text(const sr::Ref<System::String>& value) { s_SetText(this, value.get()); }
sr::Ref<Material> GUIText::get_material() { return sr::Ref<Material>(static_cast<Material*>(s_GetMaterial(this))); }

}  // namespace OrvanEngine
