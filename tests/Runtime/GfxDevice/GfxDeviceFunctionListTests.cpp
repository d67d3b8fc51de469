#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "Runtime/GfxDevice/GfxDeviceFunctionList.h"
#include "Runtime/GfxDevice/Null/GfxDeviceNull.h"

namespace {

#define ORVAN_TEST_COUNT_ROW(...) +1
constexpr int kRowCount =
    0 ORVAN_GFX_DEVICE_FUNCTIONS(ORVAN_TEST_COUNT_ROW) ORVAN_GFX_THREADABLE_FUNCTIONS(ORVAN_TEST_COUNT_ROW);
// The two destructor slots come first: ~GfxDevice is declared before the rows.
constexpr int kDestructorSlots = 2;

// The vtable slot of a virtual member function, from its pointer-to-member
// (Itanium C++ ABI: 1 + the byte offset of the slot); -1 for a non-virtual.
template <class F>
int VirtualSlot(F pointer) {
    uintptr_t raw = 0;
    std::memcpy(&raw, &pointer, sizeof(raw));
    if ((raw & 1u) == 0) return -1;
    return int((raw - 1) / sizeof(void*));
}

// A class with one virtual after everything it inherits: its slot is the
// number of slots of the interface.
struct SlotProbe : GfxDeviceNull {
    virtual void ProbeSlot() {}
};

}  // namespace

TEST(GfxDeviceFunctionList, EveryVirtualOfTheInterfaceIsARowOfTheList) {
    std::set<int> slots;
    std::vector<std::string> notVirtual;
#define ORVAN_TEST_SLOT_ROW(tag, client, impl, ret, name, params, args, cv, code, W, R)                  \
    {                                                                                                \
        const int slot = VirtualSlot(&GfxThreadableDevice::name);                                    \
        if (slot < 0) notVirtual.push_back(#name);                                                   \
        slots.insert(slot);                                                                          \
    }
    ORVAN_GFX_DEVICE_FUNCTIONS(ORVAN_TEST_SLOT_ROW)
    ORVAN_GFX_THREADABLE_FUNCTIONS(ORVAN_TEST_SLOT_ROW)
#undef ORVAN_TEST_SLOT_ROW
    EXPECT_TRUE(notVirtual.empty()) << notVirtual.front();
    // Each row has a slot of its own, and there are no other slots: a
    // virtual declared outside the list moves the probe's slot.
    EXPECT_EQ(int(slots.size()), kRowCount);
    EXPECT_EQ(*slots.begin(), kDestructorSlots);
    EXPECT_EQ(*slots.rbegin(), kDestructorSlots + kRowCount - 1);
    EXPECT_EQ(VirtualSlot(&SlotProbe::ProbeSlot), kDestructorSlots + kRowCount)
        << "a virtual of GfxDevice or GfxThreadableDevice is missing from GfxDeviceFunctionList.h";
}

// The state base answers the state it keeps and leaves the other
// operations pure, so a device on it that lacks one does not compile.
static_assert(std::is_abstract_v<GfxDeviceStateBase>);
static_assert(!std::is_abstract_v<GfxDeviceNull>);
static_assert(ORVAN_GFX_STATE_BASE_ANSWERS(SetViewport) && ORVAN_GFX_STATE_BASE_ANSWERS(GetSRGBWrite));
static_assert(!ORVAN_GFX_STATE_BASE_ANSWERS(Clear) && !ORVAN_GFX_STATE_BASE_ANSWERS(UploadTexture3D));

TEST(GfxDeviceNull, AnswersItsGettersFromWhatWasSet) {
    GfxDeviceNull device;
    EXPECT_FALSE(device.IsScissorEnabled());
    device.SetScissorRect(RectInt{1, 2, 3, 4});
    EXPECT_TRUE(device.IsScissorEnabled());
    EXPECT_EQ(3, device.GetScissorRect().width);
    device.DisableScissor();
    EXPECT_FALSE(device.IsScissorEnabled());

    device.SetViewport(RectInt{5, 6, 7, 8});
    EXPECT_EQ(8, device.GetViewport().height);
    device.SetWireframe(true);
    EXPECT_TRUE(device.GetWireframe());

    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetTextureTransform(3, kTexDim2D, 2, false, identity.GetPtr());
    EXPECT_TRUE(device.UnitNeedsTextureMatrix(3));
    EXPECT_FALSE(device.UnitNeedsTexGen(3));
    EXPECT_TRUE(device.AnyUnitNeedsTextureMatrix());

    // Objects without a GPU: one state object per description, surfaces and
    // buffers in CPU memory, the back buffer active at first.
    GfxBlendState blend;
    EXPECT_EQ(device.CreateBlendState(blend), device.CreateBlendState(blend));
    RenderSurfaceHandle color = device.CreateRenderColorSurface(TextureID(12), 64, 32, 1, 1, kTexDim2D, 0, 0);
    ASSERT_TRUE(color.IsValid());
    EXPECT_EQ(64, color.object->width);
    EXPECT_TRUE(device.GetActiveRenderColorSurface(0).object->backBuffer);
    device.DestroyRenderSurface(color);
    EXPECT_FALSE(color.IsValid());
    VBO* vbo = device.CreateVBO();
    EXPECT_EQ(1, device.GetRegisteredVBOCount());
    device.DeleteVBO(vbo);
    EXPECT_EQ(0, device.GetRegisteredVBOCount());
}
