#include "Game/Showcase/ShowcaseCanvasQuad.h"

#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/CanvasRenderer.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/Texture.h"

using namespace OrvanEngine;

namespace Showcase {

void ShowcaseCanvasQuad::Start() {
    sr::Ref<CanvasRenderer> renderer = GetComponent<CanvasRenderer>();
    sr::Ref<RectTransform> rect = Object::As<RectTransform>(get_transform());
    if (!renderer || !rect) return;
    sr::Ref<Canvas> canvas;
    if (sr::Ref<Transform> parent = get_transform()->get_parent()) canvas = parent->GetComponent<Canvas>();
    const bool overlay = canvas && canvas->get_renderMode() == 0;
    const Color32 color = overlay ? Color32(255, 0, 0, 255) : Color32(0, 255, 0, 255);

    const Rect r = rect->get_rect();
    const Vector3 corners[4] = {{r.x, r.y, 0.f}, {r.x, r.y + r.height, 0.f},
                                {r.x + r.width, r.y + r.height, 0.f}, {r.x + r.width, r.y, 0.f}};
    const Vector2 uvs[4] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
    sr::Ref<sr::Array<UIVertex>> quad = sr::Array<UIVertex>::New(4);
    for (int i = 0; i < 4; ++i) {
        UIVertex v = UIVertex::simpleVertex();
        v.position = corners[i];
        v.color = color;
        v.uv0 = uvs[i];
        (*quad)[i] = v;
    }
    renderer->SetMaterial(Canvas::GetDefaultCanvasMaterial(), sr::Ref<Texture>());
    renderer->SetVertices(quad, 4);
}

}  // namespace Showcase
