#include "Game/Showcase/RenderShowcase.h"

#include <string>

#include "ScriptAPI/Color.h"
#include "ScriptAPI/Color32.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

namespace Showcase {

using namespace OrvanEngine;

void RenderShowcase::Start() {
    // A unit quad facing the camera (-z), two units wide, at the origin.
    m_Quad = sr::New<Mesh>();
    auto vertices = sr::Array<Vector3>::New(4);
    auto uv = sr::Array<Vector2>::New(4);
    auto colors = sr::Array<Color32>::New(4);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        (*vertices)[i] = Vector3{corners[i][0], corners[i][1], 0.0f};
        (*uv)[i] = Vector2{(corners[i][0] + 1) / 2, (corners[i][1] + 1) / 2};
        (*colors)[i] = Color32(255, 255, 255, 255);
    }
    auto triangles = sr::Array<int32_t>::New(6);
    const int32_t order[6] = {0, 2, 1, 0, 3, 2};
    for (int i = 0; i < 6; ++i) (*triangles)[i] = order[i];
    m_Quad->set_vertices(vertices);
    m_Quad->set_uv(uv);
    m_Quad->set_colors32(colors);
    m_Quad->set_triangles(triangles);
    m_Quad->RecalculateBounds();

    // A 4 x 4 checker of white and orange, white in the bottom-left texel.
    m_Checker = Texture2D::Create(4, 4, TextureFormat::ARGB32, false);
    m_Checker->set_filterMode(FilterMode::Point);
    auto pixels = sr::Array<Color32>::New(16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            (*pixels)[y * 4 + x] = (x + y) % 2 == 0 ? Color32(255, 255, 255, 255) : Color32(240, 120, 20, 255);
    m_Checker->SetPixels32(pixels);
    m_Checker->Apply(false);

    m_Material = Material::Create(Shader::Find(shaderName));
    m_Material->set_mainTexture(m_Checker);
}

void RenderShowcase::Update() {
    if (m_Material == nullptr) return;
    Graphics::DrawMesh(m_Quad, Matrix4x4::get_identity(), m_Material, 0);
    if (onFrame) onFrame->Invoke();
}

void RenderShowcase::OnPostRender() {
    if (m_Material == nullptr) return;
    GL::PushMatrix();
    m_Material->SetPass(0);
    GL::LoadOrtho();
    // A zigzag along the bottom of the frame, drawn as its segments.
    GL::Begin(GL::LINES);
    GL::Color(OrvanEngine::Color(0.2f, 1.0f, 0.3f, 1.0f));
    const float strip[5][2] = {{0.1f, 0.1f}, {0.3f, 0.2f}, {0.5f, 0.1f}, {0.7f, 0.2f}, {0.9f, 0.1f}};
    for (int i = 0; i + 1 < 5; ++i) {
        GL::Vertex3(strip[i][0], strip[i][1], 0.0f);
        GL::Vertex3(strip[i + 1][0], strip[i + 1][1], 0.0f);
    }
    GL::End();
    GL::PopMatrix();
}

void RenderShowcase::LogFrame() {
    Debug::Log(sr::Str("RenderShowcase stored call in frame " + std::to_string(Time::get_frameCount())));
}

}  // namespace Showcase
