#include "ScriptAPI/TextMesh.h"

#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {

constinit InternalCallCell<void(TextMesh*, System::String*)> s_SetText{
    "OrvanEngine.TextMesh::set_text(System.String)"};

}  // namespace

void TextMesh::set_text(const sr::Ref<System::String>& value) { s_SetText(this, value.get()); }

}  // namespace OrvanEngine
