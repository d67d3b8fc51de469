#pragma once
// Small UI scenes: game objects with rect transforms, and the messages the
// UI sends, recorded per game object in arrival order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/UI/RectTransform.h"

namespace uitest {

// "name:Message" for every "OnRectTransformDimensionsChange" and
// "OnCanvasGroupChanged" a rect transform received.
std::vector<std::string>& Received();

// An active game object with a rect transform (or a plain transform), under
// `parent` when given, with the components of the class IDs.
Orvan::GameObject* MakeUI(const char* name, Orvan::GameObject* parent = nullptr, std::vector<int> components = {},
                          bool rect = true);
UI::RectTransform& Rect(Orvan::GameObject* gameObject);
template <class T>
T* Get(Orvan::GameObject* gameObject) {
    return static_cast<T*>(gameObject->FindComponentDerivedFrom(T::kClassID));
}
void DestroyUI(Orvan::GameObject* root);

// Runs on the recording device, installed as the process device.
class UIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Received().clear();
        m_PreviousDevice = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
        SetGfxDevice(&device);
    }
    void TearDown() override {
        for (Orvan::GameObject* root : m_Roots) DestroyUI(root);
        m_Roots.clear();
        SetGfxDevice(m_PreviousDevice);
        ResetGraphicsCaps();
    }
    Orvan::GameObject* Root(const char* name, std::vector<int> components = {}, bool rect = true) {
        Orvan::GameObject* gameObject = MakeUI(name, nullptr, components, rect);
        m_Roots.push_back(gameObject);
        return gameObject;
    }
    std::vector<Orvan::GameObject*> m_Roots;
    GfxDeviceRecorder device;

private:
    GfxDevice* m_PreviousDevice = nullptr;
};

}  // namespace uitest
