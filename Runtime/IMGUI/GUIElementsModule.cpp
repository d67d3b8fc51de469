#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/IMGUI/GUIElement.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/IMGUI/GUIText.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "Runtime/IMGUI/IMGUIClassRows.h"
#include "Runtime/IMGUI/IMGUIModule.h"
#include "Runtime/Player/InputEventQueue.h"
#include "Runtime/Shaders/ShadersModule.h"

namespace {

void RenderLayer(Behaviour& layer) { static_cast<GUILayer&>(layer).RenderGUILayer(); }

void InstallGUILayerRendering() { Camera::SetGUILayerRenderFunction(&RenderLayer); }
void RemoveGUILayerRendering() { Camera::SetGUILayerRenderFunction(nullptr); }

void CleanupGUIText() { GUIText::ForgetDefaultFont(); }

}  // namespace

void RegisterGUIElements(ModuleRegistry& registry) {
    registry.Register(&RegisterIMGUIClassRows);
    registry.Register(&RegisterShadersModule);
    registry.Register(&RegisterCameraModule);
    registry.AddClass<GUIElement>();
    registry.AddClass<GUILayer>(&GUILayer::InitializeClass, nullptr, &GUILayer::CleanupClass);
    registry.AddClass<GUIText>();
    registry.AddClass<GUITexture>(&GUITexture::InitializeClass, nullptr, &GUITexture::CleanupClass);
    registry.AddStartupPair(&CreateInputEventQueue, &DestroyInputEventQueue, 0);
    registry.AddStartupPair(&InstallGUILayerRendering, &RemoveGUILayerRendering);
    registry.AddStartupPair([] {}, &CleanupGUIText);
}
