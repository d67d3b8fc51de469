#pragma once
#include <cstdint>

// The codes of the graphics command stream: each command is its code (an
// unsigned 32-bit value) followed by its payload. The numbers are fixed;
// those missing from the list are not used.
#define ORVAN_GFX_COMMAND_CODES(X) \
    X(InvalidateState, 10001) \
    X(SetMaxBufferedFrames, 10003) \
    X(Clear, 10004) \
    X(SetRevertBackfacing, 10005) \
    X(SetInvertProjectionMatrix, 10006) \
    X(CreateBlendState, 10008) \
    X(CreateDepthState, 10009) \
    X(CreateStencilState, 10010) \
    X(CreateRasterState, 10011) \
    X(SetBlendState, 10012) \
    X(SetDepthState, 10013) \
    X(SetStencilState, 10014) \
    X(SetRasterState, 10015) \
    X(SetSRGBWrite, 10016) \
    X(SetWorldMatrix, 10017) \
    X(SetViewMatrix, 10018) \
    X(SetProjectionMatrix, 10019) \
    X(SetInverseScale, 10020) \
    X(SetNormalizationAndBackface, 10021) \
    X(SetFFLighting, 10022) \
    X(SetMaterial, 10023) \
    X(SetColor, 10024) \
    X(SetViewport, 10025) \
    X(SetScissorRect, 10026) \
    X(DisableScissor, 10027) \
    X(CreateTextureCombiners, 10028) \
    X(DeleteTextureCombiners, 10029) \
    X(SetTextureCombiners, 10030) \
    X(SetTexture, 10031) \
    X(SetTextureParams, 10032) \
    X(SetTextureTransform, 10033) \
    X(SetTextureName, 10034) \
    X(SetMaterialProperties, 10035) \
    X(CreateGpuProgram, 10036) \
    X(SetShadersMainThread, 10037) \
    X(PrepareProgramFogVariant, 10038) \
    X(DestroySubProgram, 10039) \
    X(SetConstantBufferInfo, 10040) \
    X(DisableLights, 10041) \
    X(SetLight, 10042) \
    X(SetAmbient, 10043) \
    X(EnableFog, 10044) \
    X(DisableFog, 10045) \
    X(BeginSkinning, 10046) \
    X(SkinMesh, 10047) \
    X(EndSkinning, 10048) \
    X(BeginStaticBatching, 10049) \
    X(StaticBatchMesh, 10050) \
    X(EndStaticBatching, 10051) \
    X(BeginDynamicBatching, 10052) \
    X(DynamicBatchMesh, 10053) \
    X(DynamicBatchSprite, 10054) \
    X(EndDynamicBatching, 10055) \
    X(AddBatchingStats, 10056) \
    X(CreateRenderColorSurface, 10057) \
    X(CreateRenderDepthSurface, 10058) \
    X(DestroyRenderSurface, 10059) \
    X(DiscardContents, 10060) \
    X(SetRenderTargets, 10061) \
    X(SetRenderTargetsWithFlags, 10062) \
    X(ResolveColorSurface, 10063) \
    X(ResolveDepthIntoTexture, 10064) \
    X(SetSurfaceFlags, 10065) \
    X(UploadTexture2D, 10066) \
    X(UploadTextureSubData2D, 10067) \
    X(UploadTextureCube, 10068) \
    X(UploadTexture3D, 10069) \
    X(DeleteTexture, 10070) \
    X(CreateSparseTexture, 10071) \
    X(UploadSparseTextureTile, 10072) \
    X(BeginFrame, 10073) \
    X(EndFrame, 10074) \
    X(PresentFrame, 10075) \
    X(FinishRendering, 10077) \
    X(InsertCPUFence, 10078) \
    X(ImmediateVertex, 10079) \
    X(ImmediateNormal, 10080) \
    X(ImmediateColor, 10081) \
    X(ImmediateTexCoordAll, 10082) \
    X(ImmediateTexCoord, 10083) \
    X(ImmediateBegin, 10084) \
    X(ImmediateEnd, 10085) \
    X(CaptureScreenshot, 10086) \
    X(ReadbackImage, 10087) \
    X(GrabIntoRenderTexture, 10088) \
    X(FrameHook, 10089) \
    X(ResetFrameStats, 10090) \
    X(BeginFrameStats, 10091) \
    X(EndFrameStats, 10092) \
    X(GetFrameStats, 10093) \
    X(RestoreFrameStats, 10094) \
    X(SyncFrameStats, 10095) \
    X(SetWireframe, 10097) \
    X(Quit, 10099) \
    X(VBOUpdateVertexData, 10100) \
    X(VBOUpdateIndexData, 10101) \
    X(VBODraw, 10102) \
    X(VBODrawCustomIndexed, 10103) \
    X(VBORecreate, 10104) \
    X(VBOUnmapVertexStream, 10105) \
    X(VBOSetVertexStreamMode, 10107) \
    X(VBOSetIndicesDynamic, 10108) \
    X(VBOCreate, 10113) \
    X(VBODelete, 10114) \
    X(DynamicVBOChunk, 10116) \
    X(DynamicVBODrawChunk, 10117) \
    X(CallDisplayList, 10118) \
    X(EndDisplayList, 10119) \
    X(ReleaseThreadOwnership, 10126) \
    X(AcquireThreadOwnership, 10127) \
    X(IssuePluginEvent, 10137) \
    X(SetComputeBufferData, 10138) \
    X(GetComputeBufferData, 10139) \
    X(CopyComputeBufferCount, 10140) \
    X(SetRandomWriteTargetTexture, 10141) \
    X(SetRandomWriteTargetBuffer, 10142) \
    X(ClearRandomWriteTargets, 10143) \
    X(CreateComputeProgram, 10144) \
    X(DestroyComputeProgram, 10145) \
    X(CreateComputeConstantBuffers, 10146) \
    X(DestroyComputeConstantBuffers, 10147) \
    X(CreateComputeBuffer, 10148) \
    X(DestroyComputeBuffer, 10149) \
    X(UpdateComputeConstantBuffers, 10150) \
    X(UpdateComputeResources, 10151) \
    X(DispatchComputeProgram, 10152) \
    X(DrawNullGeometry, 10153) \
    X(DrawNullGeometryIndirect, 10154) \
    X(ReadbackCaps, 10155) \
    X(DeleteGPUSkinningInfo, 10157) \
    X(SkinOnGPU, 10158) \
    X(UpdateSkinSourceData, 10159) \
    X(UpdateSkinBonePoses, 10160) \
    X(SetStereoTarget, 10162) \
    X(SetActiveDisplay, 10163)

enum class GfxCommandCode : uint32_t {
#define ORVAN_GFX_COMMAND_CODE_ENUM(name, value) name = value,
    ORVAN_GFX_COMMAND_CODES(ORVAN_GFX_COMMAND_CODE_ENUM)
#undef ORVAN_GFX_COMMAND_CODE_ENUM
    None = 0,
};

// Whether the value is one of the codes above.
bool IsGfxCommandCode(uint32_t value);
