#include "Game/Online/Downloads/CameraRenderTexture.h"

#include <algorithm>

#include "Game/Framework/EventBus.h"
#include "Game/Online/Cloud/CloudSaveSync.h"
#include "Game/Online/Downloads/LoadedBundleRegistry.h"
#include "Game/Online/Downloads/TextureSwaps.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/SystemInfo.h"

namespace Game {

int32_t CameraRenderTexture::NextPowerOfTwo(int32_t value) { return OrvanEngine::Mathf::NextPowerOfTwo(value); }

int32_t CameraRenderTexture::ComputeSize(int32_t width, int32_t height, int32_t divisor) {
    return NextPowerOfTwo(std::max(width, height) / divisor);
}

int32_t CameraRenderTexture::ComputeSize() const {
    return ComputeSize(OrvanEngine::Screen::get_width(), OrvanEngine::Screen::get_height(), divisor);
}

bool CameraRenderTexture::IsRenderTextureUsed() {
    return OrvanEngine::SystemInfo::get_supportsRenderTextures() &&
           !DeviceFeatureTable::IsFeatureEnabled(TextureSwapNames::RenderTextureOffFeature);
}

void CameraRenderTexture::Start() { StartCoroutine(Setup()); }

sr::Coro CameraRenderTexture::Setup() {
    co_yield StartCoroutine(RenderTextureDisplay::WaitForInstance());
    const sr::Ref<RenderTextureDisplay> display = RenderTextureDisplay::get_Instance();
    if (!IsRenderTextureUsed()) {
        if (display->widget != nullptr) OrvanEngine::Object::Destroy(display->widget->get_gameObject());
        OrvanEngine::RunSummary::Set(sr::Str(TextureSwapNames::TargetSummaryKey), sr::Str("screen"));
        co_return;
    }
    const int32_t size = ComputeSize();
    renderTexture = OrvanEngine::RenderTexture::Create(size, size, 24, OrvanEngine::RenderTextureFormat::Default,
                                                       OrvanEngine::RenderTextureReadWrite::Linear);
    renderTexture->set_useMipMap(false);
    renderTexture->set_isCubemap(false);
    renderTexture->Create();
    gameCamera->set_targetTexture(renderTexture);
    display->widget->set_mainTexture(renderTexture);
    OrvanEngine::RunSummary::Set(sr::Str(TextureSwapNames::TargetSummaryKey), static_cast<double>(size));
}

}  // namespace Game
