#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"

// The texture class the default cursor refers to, as the reference names it.
// The texture classes live above the player, which only keeps and resolves
// the instance ID.
struct Texture2DReference {
    static constexpr int kClassID = kClassTexture2D;
    static constexpr const char* kClassName = "Texture2D";
};

// The supported aspect ratios (stored only). In memory "Others" comes first;
// the stream has it last.
struct AspectRatios {
    bool others = true;
    bool ratio4x3 = true;
    bool ratio5x4 = true;
    bool ratio16x10 = true;
    bool ratio16x9 = true;

    static const char* GetTypeString() { return "AspectRatios"; }
    static constexpr size_t kMinSerializedByteSize = 5;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(ratio4x3, "4:3");
        transfer.Transfer(ratio5x4, "5:4");
        transfer.Transfer(ratio16x10, "16:10");
        transfer.Transfer(ratio16x9, "16:9");
        transfer.Transfer(others, "Others");
    }
};

// The global manager of table slot 0: the choices the player was built with.
// Read-only once loaded; many fields belong to other platforms and are only
// stored. Stored values whose meaning changed are replaced right after they
// are transferred, in every transfer kind (so a write stores the old value
// and leaves the new one in the object).
class PlayerSettings : public GlobalGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(PlayerSettings, GlobalGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    PlayerSettings(MemoryLabel label, ObjectCreationMode mode);
    ~PlayerSettings() override;

    // The two renames of the screen sizes for the web.
    static void InitializeClass();
    // The default cursor, when the player settings exist.
    static void PostInitializeClass();

    // Objects read from data (modes 1 and 2) apply the default cursor once a
    // graphics device exists.
    void OnAfterLoad(int mode) override;
    // The rendering path kept within 0..2, the colour space within 0..1.
    void CheckConsistency() override;

    // 0 portrait, 1 portrait upside down, 2 landscape right, 3 landscape
    // left; any other index is an error and answers false.
    bool GetAutoRotationAllowed(int orientation) const;
    // The colour space where the device reads and writes sRGB, else 0.
    int GetEffectiveColorSpace() const;
    int GetMobileRenderingPath() const { return m_MobileRenderingPath; }
    // The texture and hotspot of the default cursor go to the cursor state.
    void ApplyDefaultCursor() const;

    // In memory order; the transfer walks them in its own order.
    EngineString companyName;
    EngineString productName;
    PPtr<Texture2DReference> defaultCursor;
    Vector2f cursorHotspot{0.0f, 0.0f};
    bool AndroidProfiler = false;
    // 0 portrait, 1 portrait upside down, 2 landscape right, 3 landscape
    // left, 4 auto rotation.
    int defaultScreenOrientation = 4;
    int targetDevice = 2;
    int targetGlesGraphics = 1;
    // The newest rendering interface the application layer may choose (2, 3
    // or 4); -1 allows every one.
    int targetIOSGraphics = -1;
    int targetResolution = 0;
    // Updates per second; 0 or less leaves the accelerometer off.
    int accelerometerFrequency = 60;
    int defaultScreenWidth = 1024;
    int defaultScreenHeight = 768;
    int defaultScreenWidthWeb = 960;
    int defaultScreenHeightWeb = 600;
    int displayResolutionDialog = 1;
    AspectRatios m_SupportedAspectRatios;
    int m_RenderingPath = 1;
    int m_MobileRenderingPath = 1;
    int m_ActiveColorSpace = 0;
    bool m_MTRendering = true;
    bool m_MobileMTRendering = false;
    bool m_UseDX11 = true;
    bool m_Stereoscopic3D = false;
    int androidShowActivityIndicatorOnLoading = -1;
    int iosShowActivityIndicatorOnLoading = -1;
    bool allowedAutorotateToPortrait = true;
    bool allowedAutorotateToPortraitUpsideDown = true;
    bool allowedAutorotateToLandscapeRight = true;
    bool allowedAutorotateToLandscapeLeft = true;
    bool useOSAutorotation = true;
    bool use32BitDisplayBuffer = true;
    bool use24BitDepthBuffer = true;
    bool defaultIsFullScreen = true;
    bool defaultIsNativeResolution = true;
    bool runInBackground = false;
    bool captureSingleScreen = false;
    bool overrideIPodMusic = false;       // "Override IPod Music"
    bool prepareIOSForRecording = false;  // "Prepare IOS For Recording"; wins over the one above
    bool enableHWStatistics = true;
    bool usePlayerLog = true;
    bool stripPhysics = false;
    bool visibleInBackground = false;
    int macFullscreenMode = 2;
    int d3d9FullscreenMode = 1;
    bool d3d11ForceExclusiveMode = false;
    bool forceSingleInstance = false;
    bool resizableWindow = false;
    bool gpuSkinning = false;
    bool xboxPIXTextureCapture = false;
    bool xboxEnableAvatar = false;
    bool xboxEnableKinect = false;
    bool xboxEnableKinectAutoTracking = false;
    uint32_t xboxSpeechDB = 0;
    bool xboxEnableFitness = false;
    bool xboxEnableHeadOrientation = false;
    bool xboxEnableGuest = false;
    int videoMemoryForVertexBuffers = 0;
    EngineString iPhoneBundleIdentifier{"com.Company.ProductName"};
    bool metroEnableIndependentInputSource = false;
    bool metroEnableLowLatencyPresentationAPI = false;
};

// The manager of table slot 0; callers treat it as present once the settings
// managers are loaded.
PlayerSettings& GetPlayerSettings();
// The same object, or null while it does not exist.
PlayerSettings* HasPlayerSettings();
