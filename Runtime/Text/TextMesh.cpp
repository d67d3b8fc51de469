#include "Runtime/Text/TextMesh.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshCache.h"

namespace {

constexpr int kTextMeshHideFlags = 13;

// Never destroyed: text meshes may outlive the statics (engine exit).
std::vector<TextMesh*>& LiveTextMeshes() {
    static auto* meshes = new std::vector<TextMesh*>();
    return *meshes;
}

MeshRenderer* FindExactMeshRenderer(const Orvan::GameObject& gameObject) {
    return dynamic_cast<MeshRenderer*>(gameObject.FindComponentOfExactClass(kClassMeshRenderer));
}

void OnTextMeshDidAddComponent(Object* receiver, int, MessageData&) {
    if (auto* text = dynamic_cast<TextMesh*>(receiver)) text->AssignMeshToRenderer();
}

std::u16string ToUTF16(const EngineString& text) {
    DynamicArray<uint16_t> units;
    UTF8ToUTF16Array(std::string_view(text.c_str(), text.size()), units);
    return std::u16string(units.begin(), units.end());
}

}  // namespace

TextMesh::TextMesh(MemoryLabel label, ObjectCreationMode mode) : Orvan::Component(label, mode) {
    LiveTextMeshes().push_back(this);
}

TextMesh::~TextMesh() {
    std::vector<TextMesh*>& live = LiveTextMeshes();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (Mesh* mesh = m_Mesh.Get()) DestroySingleObject(mesh);
}

template <class TransferFunction>
void TextMesh::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text");
    transfer.Align();
    transfer.Transfer(m_OffsetZ, "m_OffsetZ");
    transfer.Transfer(m_CharacterSize, "m_CharacterSize");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_Anchor, "m_Anchor");
    transfer.Transfer(m_Alignment, "m_Alignment");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_RichText, "m_RichText");
    transfer.Align();
    transfer.Transfer(m_Font, "m_Font");
    GradientDetail::PackedColor color{GradientDetail::Pack(m_Color)};
    transfer.Transfer(color, "m_Color");
    m_Color = GradientDetail::Unpack(color.rgba);
}

ORVAN_DEFINE_TRANSFER(TextMesh)
ORVAN_DEFINE_OBJECT_PRODUCE(TextMesh)

void TextMesh::Reset() {
    Orvan::Component::Reset();
    m_OffsetZ = 0.f;
    m_CharacterSize = 1.f;
    m_Anchor = 0;
    m_Alignment = 0;
    m_LineSpacing = 1.f;
    m_TabSize = 4.f;
}

void TextMesh::OnAfterLoad(int mode) {
    Orvan::Component::OnAfterLoad(mode);
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject && gameObject->IsActive()) {
        AssignMeshToRenderer();
        ApplyToMesh();
    }
}

void TextMesh::InitializeClass() {
    RegisterMessageHandler(kClassTextMesh, kOnDidAddComponent, &OnTextMeshDidAddComponent, 0);
}

void TextMesh::CleanupClass() {}

void TextMesh::RefreshAllTextMeshes() {
    // A rebuild may make or destroy text meshes; walk a copy.
    const std::vector<TextMesh*> meshes = LiveTextMeshes();
    for (TextMesh* mesh : meshes)
        if (std::find(LiveTextMeshes().begin(), LiveTextMeshes().end(), mesh) != LiveTextMeshes().end())
            mesh->ApplyToMesh();
}

void TextMesh::SetText(const EngineString& text) {
    if (text.size() == m_Text.size() && std::equal(text.begin(), text.end(), m_Text.begin())) return;
    m_Text = text;
    ApplyToMesh();
}

Font* TextMesh::GetFont() const {
    if (Font* font = m_Font.Get()) return font;
    return GetBuiltinTextFont();
}

void TextMesh::SetFont(PPtr<Font> font) {
    m_Font = font;
    ApplyToMesh();
}

Mesh* TextMesh::GetMesh() {
    Mesh* mesh = m_Mesh.Get();
    if (!mesh) {
        mesh = static_cast<Mesh*>(Object::CreateByClassID(kClassMesh));
        if (!mesh) return nullptr;
        mesh->Reset();
        mesh->OnAfterLoad(kAfterLoadCreatedFromCode);
        mesh->SetHideFlags(kTextMeshHideFlags);
        m_Mesh = PPtr<Mesh>(mesh);
    }
    return mesh;
}

void TextMesh::AssignMeshToRenderer() {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject || !gameObject->IsActive()) return;
    MeshRenderer* renderer = FindExactMeshRenderer(*gameObject);
    if (!renderer) return;
    if (Mesh* mesh = GetMesh()) renderer->SetSharedMesh(PPtr<Mesh>(mesh));
}

void TextMesh::ApplyToMesh() {
    Mesh* mesh = GetMesh();
    Font* font = GetFont();
    if (!mesh || !font) return;
    TextMeshCacheEntry* entry =
        TextMeshCache::Get(ToUTF16(m_Text), font, m_Anchor, m_Alignment, m_RichText, false, m_Color, m_FontSize, 0.f,
                           m_TabSize, m_LineSpacing, m_FontStyle);
    if (!entry || !entry->GetMesh()) return;
    ++m_RebuildCount;

    const float width = entry->GetTextWidth();
    const float height = entry->GetTextHeight();
    const Vector2f offset = entry->GetTextOffset(Rectf(0.f, 0.f, -width, height * 2.f));
    float x = offset.x;
    if (m_Alignment == 1) x += width * 0.5f;
    else if (m_Alignment == 2) x += width;
    const float y = offset.y;
    const float scale = font->GetPixelScale() * m_CharacterSize;

    Matrix4x4f translation, scaling;
    translation.SetTranslate(Vector3f(x * scale, y * scale, m_OffsetZ));
    scaling.SetScale(Vector3f(scale, -scale, scale));
    const Matrix4x4f matrix = translation * scaling;

    const Mesh& source = *entry->GetMesh();
    mesh->CopyTransformed(source, matrix);
    AABB bounds;
    TransformAABB(source.GetBounds(), matrix, bounds);
    mesh->SetBounds(bounds);

    if (Orvan::GameObject* gameObject = GetGameObjectPtr())
        if (MeshRenderer* renderer = FindExactMeshRenderer(*gameObject)) renderer->SetSharedMesh(PPtr<Mesh>(mesh));
}
