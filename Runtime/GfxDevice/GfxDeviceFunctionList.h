#pragma once
// Every virtual operation of GfxDevice and GfxThreadableDevice, as X-macro
// lists of
//   (tag, client, impl, return type, name, parameter list, argument list,
//    qualifier, command code, writer step, reader step).
// One list declares the interface, the overrides each device declares, the
// null device, the recording test device and the threaded device client, so
// an operation added here exists everywhere at once.
//
// tag     Async   the client writes a command and returns;
//         Sync    the client writes a command, waits for the worker and
//                 reads the result back;
//         Handle  the client makes the object itself and sends its creation;
//         Local   the client answers from its own state, never waiting;
//         Owned   the client takes the device from the worker, calls it on
//                 the calling thread and gives it back;
//         Direct  the client asks the real device (or the underlying one)
//                 directly, without a command;
//         Nop     the client does nothing.
// client  Gen     the client's override is made from the row;
//         Hand    the client's override is written by hand;
//         Base    the client keeps the base behaviour, which reaches the
//                 real device through the client's other operations.
// impl    Device  pure: each device implements it;
//         Base    GfxDevice implements it and a device may replace it.
// code    the GfxCommandCode the client writes (None: no command).
// W       N nothing after the command, P publish, S publish and wait.
// R       R the reader releases after replaying the command, N not.
//
// The argument list wraps pointers whose length the type does not say:
// GfxColorArg (4 floats), GfxMatrixArg (16 floats) and GfxBulkArg (a run of
// bytes with its length); they convert back to the plain pointer.

// Lifetime, state and clearing.
#define ORVAN_GFX_STATE_FUNCTIONS(X)                                                                                  \
    /* Forgets every cached state so that the next setters reach the API. */                                          \
    X(Async, Gen, Device, void, InvalidateState, (), (), , InvalidateState, N, N)                                      \
    X(Nop, Gen, Base, void, BeginPluginEvent, (), (), , None, N, N) /* InvalidateState */                             \
    X(Nop, Gen, Base, void, EndPluginEvent, (), (), , None, N, N)   /* InvalidateState */                             \
    X(Async, Gen, Base, void, SetMaxBufferedFrames, (int frames), (frames), , SetMaxBufferedFrames, N, N)             \
    X(Async, Gen, Device, void, Clear, (uint32_t clearFlags, const float color[4], float depth, int stencil),         \
      (clearFlags, GfxColorArg(color), depth, stencil), , Clear, P, R)                                                 \
    /* Flips the y row of the built-in projection and "_ProjectionParams".x. */                                       \
    X(Async, Hand, Base, void, SetInvertProjectionMatrix, (bool enable), (enable), , SetInvertProjectionMatrix, N, N)  \
    /* Render-state objects (created once per description, cached). */                                                \
    X(Handle, Hand, Device, DeviceBlendState*, CreateBlendState, (const GfxBlendState& state), (state), ,              \
      CreateBlendState, P, R)                                                                                          \
    X(Handle, Hand, Device, DeviceDepthState*, CreateDepthState, (const GfxDepthState& state), (state), ,              \
      CreateDepthState, P, R)                                                                                          \
    X(Handle, Hand, Device, DeviceStencilState*, CreateStencilState, (const GfxStencilState& state), (state), ,        \
      CreateStencilState, P, R)                                                                                        \
    X(Handle, Hand, Device, DeviceRasterState*, CreateRasterState, (const GfxRasterState& state), (state), ,           \
      CreateRasterState, P, R)                                                                                         \
    X(Async, Hand, Base, void, RecordSetBlendState,                                                                    \
      (const DeviceBlendState* state, const ShaderFloatRef& alphaRef, const ShaderPropertySource* props),              \
      (state, alphaRef, props), , SetBlendState, N, N)                                                                 \
    X(Async, Hand, Device, void, SetBlendState, (const DeviceBlendState* state, float alphaRef), (state, alphaRef), ,  \
      SetBlendState, N, N)                                                                                             \
    X(Async, Hand, Device, void, SetRasterState, (const DeviceRasterState* state), (state), , SetRasterState, N, N)    \
    X(Async, Hand, Device, void, SetDepthState, (const DeviceDepthState* state), (state), , SetDepthState, N, N)       \
    X(Async, Hand, Device, void, SetStencilState, (const DeviceStencilState* state, int stencilRef),                   \
      (state, stencilRef), , SetStencilState, N, N)                                                                    \
    X(Async, Gen, Device, void, SetSRGBWrite, (bool enable), (enable), , SetSRGBWrite, N, N)                          \
    X(Local, Gen, Device, bool, GetSRGBWrite, (), (), , None, N, N)                                                   \
    X(Async, Gen, Device, void, SetRevertBackfacing, (bool enable), (enable), , SetRevertBackfacing, N, N)             \
    X(Async, Gen, Device, void, SetWireframe, (bool enable), (enable), , SetWireframe, N, N)                          \
    X(Local, Gen, Device, bool, GetWireframe, (), (), const, None, N, N)

// Transforms.
#define ORVAN_GFX_TRANSFORM_FUNCTIONS(X)                                                                              \
    /* SetWorldMatrix, then SetNormalizationAndBackface(type & 3, bit 2). */                                          \
    X(Async, Base, Base, void, SetWorldMatrixAndType, (const float matrix[16], int transformType),                     \
      (GfxMatrixArg(matrix), transformType), , None, N, N)                                                             \
    X(Async, Gen, Device, void, SetWorldMatrix, (const float matrix[16]), (GfxMatrixArg(matrix)), , SetWorldMatrix,   \
      N, N)                                                                                                            \
    X(Async, Gen, Device, void, SetViewMatrix, (const float matrix[16]), (GfxMatrixArg(matrix)), , SetViewMatrix, N,  \
      N)                                                                                                               \
    /* Keeps the matrix as set and writes the API-adjusted one into the built-in projection. */                       \
    X(Async, Gen, Device, void, SetProjectionMatrix, (const Matrix4x4f& matrix), (matrix), , SetProjectionMatrix, N,  \
      N)                                                                                                               \
    /* view x world, recomputed when dirty. */                                                                        \
    X(Local, Gen, Device, void, GetWorldViewMatrix, (Matrix4x4f & out), (out), , None, N, N)                          \
    X(Local, Gen, Device, void, GetWorldMatrix, (Matrix4x4f & out), (out), const, None, N, N)                         \
    X(Local, Gen, Device, void, GetViewMatrix, (Matrix4x4f & out), (out), const, None, N, N)                          \
    /* The projection as set. */                                                                                      \
    X(Local, Gen, Device, void, GetDeviceProjectionMatrix, (Matrix4x4f & out), (out), const, None, N, N)              \
    /* The projection as adjusted for the API ("glstate_matrix_projection"). */                                       \
    X(Local, Gen, Device, void, GetProjectionMatrix, (Matrix4x4f & out), (out), const, None, N, N)                    \
    /* The built-in scale vector := (0, 0, 0, scale). */                                                              \
    X(Async, Gen, Base, void, SetInverseScale, (float scale), (scale), , SetInverseScale, N, N)                       \
    X(Async, Gen, Device, void, SetNormalizationAndBackface, (int normalization, bool backface),                       \
      (normalization, backface), , SetNormalizationAndBackface, N, N)

// Fixed-function lighting, material, colour, viewport and scissor.
#define ORVAN_GFX_FIXED_FUNCTION_FUNCTIONS(X)                                                                         \
    X(Async, Gen, Device, void, SetFFLighting, (bool on, bool separateSpecular, int colorMaterial),                    \
      (on, separateSpecular, colorMaterial), , SetFFLighting, N, N)                                                    \
    X(Async, Hand, Base, void, RecordSetMaterial,                                                                      \
      (const ShaderVectorRef& ambient, const ShaderVectorRef& diffuse, const ShaderVectorRef& specular,                \
       const ShaderVectorRef& emissive, const ShaderFloatRef& shininess, const ShaderPropertySource* props),           \
      (ambient, diffuse, specular, emissive, shininess, props), , SetMaterial, N, N)                                   \
    X(Async, Gen, Device, void, SetMaterial,                                                                           \
      (const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],               \
       float shininess),                                                                                               \
      (GfxColorArg(ambient), GfxColorArg(diffuse), GfxColorArg(specular), GfxColorArg(emissive), shininess), ,        \
      SetMaterial, N, N)                                                                                               \
    X(Async, Hand, Base, void, RecordSetColor, (const ShaderVectorRef& color, const ShaderPropertySource* props),      \
      (color, props), , SetColor, N, N)                                                                                \
    X(Async, Gen, Device, void, SetColor, (const float color[4]), (GfxColorArg(color)), , SetColor, N, N)              \
    X(Async, Gen, Device, void, SetViewport, (const RectInt& rect), (rect), , SetViewport, N, N)                      \
    X(Local, Gen, Device, RectInt, GetViewport, (), (), const, None, N, N)                                            \
    X(Async, Gen, Device, void, SetScissorRect, (const RectInt& rect), (rect), , SetScissorRect, N, N)                \
    X(Async, Gen, Device, void, DisableScissor, (), (), , DisableScissor, N, N)                                       \
    X(Local, Gen, Device, bool, IsScissorEnabled, (), (), const, None, N, N)                                          \
    X(Local, Gen, Device, RectInt, GetScissorRect, (), (), const, None, N, N)

// Texture combiners, texture binding and GPU programs.
#define ORVAN_GFX_TEXTURE_AND_PROGRAM_FUNCTIONS(X)                                                                    \
    /* Invalid handle when there are too many stages or one is unsupported. */                                        \
    X(Handle, Hand, Device, TextureCombinersHandle, CreateTextureCombiners,                                            \
      (int count, const TextureCombinerStage* stages, const ShaderPropertySource* props), (count, stages, props), ,     \
      CreateTextureCombiners, N, N)                                                                                    \
    X(Handle, Hand, Device, void, DeleteTextureCombiners, (TextureCombinersHandle & combiners), (combiners), ,         \
      DeleteTextureCombiners, N, N)                                                                                    \
    X(Async, Hand, Device, void, SetTextureCombiners,                                                                  \
      (TextureCombinersHandle combiners, const ShaderPropertySource* props), (combiners, props), ,                     \
      SetTextureCombiners, P, N)                                                                                       \
    X(Async, Gen, Device, void, SetTexture,                                                                            \
      (ShaderType stage, int unit, int samplerUnit, TextureID texture, TextureDimension dim, float bias),              \
      (stage, unit, samplerUnit, texture, dim, bias), , SetTexture, N, N)                                              \
    X(Async, Gen, Device, void, SetTextureParams,                                                                      \
      (TextureID texture, TextureDimension dim, TextureFilterMode filter, TextureWrapMode wrap, int anisoLevel,         \
       bool hasMipMaps),                                                                                               \
      (texture, dim, filter, wrap, anisoLevel, hasMipMaps), , SetTextureParams, P, R)                                  \
    X(Async, Gen, Device, void, SetTextureTransform,                                                                  \
      (int unit, TextureDimension dim, int texGen, bool identity, const float matrix[16]),                             \
      (unit, dim, texGen, identity, GfxMatrixArg(matrix)), , SetTextureTransform, N, N)                                \
    X(Async, Gen, Device, void, SetTextureName, (TextureID texture, const char* name), (texture, name), ,              \
      SetTextureName, N, N)                                                                                            \
    /* Copies the block's property records and values for the next draws. */                                         \
    X(Async, Hand, Base, void, SetMaterialProperties, (const MaterialPropertyBlock& block), (block), ,                 \
      SetMaterialProperties, N, N)                                                                                     \
    /* CreateGpuProgramFromSource. */                                                                                 \
    X(Sync, Hand, Base, GpuProgram*, CreateGpuProgram, (const std::string& source, CreateGpuProgramOutput& output),    \
      (source, output), , CreateGpuProgram, S, R)                                                                      \
    X(Async, Hand, Device, void, SetShadersMainThread,                                                                 \
      (GpuProgram* const programs[kShaderTypeCount], const ShaderPropertySource* props), (programs, props), ,          \
      SetShadersMainThread, N, N)                                                                                      \
    X(Local, Gen, Device, bool, IsShaderActive, (ShaderType stage), (stage), const, None, N, N)                       \
    X(Async, Gen, Device, void, DestroySubProgram, (Tintwork::SubProgram * subProgram), (subProgram), ,                \
      DestroySubProgram, N, N)                                                                                         \
    /* Destroys and frees the program (null allowed). */                                                             \
    X(Direct, Hand, Base, void, DeleteGpuProgram, (GpuProgram * program), (program), , None, N, N)                     \
    X(Async, Gen, Base, void, SetConstantBufferInfo, (int id, int size), (id, size), , SetConstantBufferInfo, N, N)

// Fixed-function lights and fog.
#define ORVAN_GFX_LIGHT_AND_FOG_FUNCTIONS(X)                                                                          \
    X(Async, Gen, Device, void, DisableLights, (int startLight), (startLight), , DisableLights, N, N)                 \
    /* Devices fill the built-in light vectors with SetupVertexLightParams. */                                        \
    X(Async, Hand, Device, void, SetLight, (int light, const GfxVertexLight& data), (light, data), , SetLight, N, N)   \
    X(Async, Gen, Device, void, SetAmbient, (const float ambient[4]), (GfxColorArg(ambient)), , SetAmbient, N, N)      \
    X(Async, Hand, Base, void, RecordEnableFog,                                                                        \
      (int fogMode, const ShaderFloatRef& fogStart, const ShaderFloatRef& fogEnd, const ShaderFloatRef& fogDensity,    \
       const ShaderVectorRef& fogColor, const ShaderPropertySource* props),                                            \
      (fogMode, fogStart, fogEnd, fogDensity, fogColor, props), , EnableFog, N, N)                                     \
    X(Async, Gen, Device, void, EnableFog, (const GfxFogParams& fog), (fog), , EnableFog, N, N)                       \
    X(Async, Gen, Device, void, DisableFog, (), (), , DisableFog, N, N)

// Buffers, skinning and batching.
#define ORVAN_GFX_BUFFER_FUNCTIONS(X)                                                                                 \
    /* New buffers are registered in the device's list. */                                                           \
    X(Handle, Hand, Device, VBO*, CreateVBO, (), (), , VBOCreate, P, N)                                                \
    X(Handle, Hand, Device, void, DeleteVBO, (VBO * vbo), (vbo), , VBODelete, N, N)                                    \
    X(Handle, Hand, Device, DynamicVBO&, GetDynamicVBO, (), (), , None, N, N)                                          \
    X(Async, Base, Base, void, BeginSkinning, (int jobCount), (jobCount), , BeginSkinning, N, N)                       \
    /* False when the destination's stream 0 cannot be mapped (nothing is skinned then). */                          \
    X(Async, Base, Base, bool, SkinMesh, (const SkinJob& info, VBO* destination), (info, destination), ,               \
      SkinMesh, P, R)                                                                                                  \
    X(Async, Base, Base, void, EndSkinning, (), (), , EndSkinning, N, N)                                               \
    X(Async, Gen, Base, void, BeginStaticBatching, (const ChannelAssigns& channels, GfxPrimitiveType topology),        \
      (channels, topology), , BeginStaticBatching, N, N)                                                               \
    X(Async, Gen, Base, void, StaticBatchMesh,                                                                         \
      (uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices, uint32_t firstIndexByte,                   \
       uint32_t indexCount),                                                                                           \
      (firstVertex, vertexCount, indices, firstIndexByte, indexCount), , StaticBatchMesh, N, R)                        \
    X(Async, Hand, Base, void, EndStaticBatching, (VBO & vbo, const Matrix4x4f& matrix, int transformType),            \
      (vbo, matrix, transformType), , EndStaticBatching, P, R)                                                         \
    X(Async, Gen, Base, void, BeginDynamicBatching,                                                                    \
      (const ChannelAssigns& channels, uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices,                \
       GfxPrimitiveType topology),                                                                                     \
      (channels, channelMask, maxVertices, maxIndices, topology), , BeginDynamicBatching, N, N)                        \
    X(Async, Gen, Base, void, DynamicBatchMesh,                                                                        \
      (const Matrix4x4f& matrix, const VertexUploadData& vertices, uint32_t firstVertex, uint32_t vertexCount,               \
       const uint16_t* indices, uint32_t firstIndexByte, uint32_t indexCount),                                         \
      (matrix, vertices, firstVertex, vertexCount, GfxIndexRecordArg(indices, indexCount), firstIndexByte,             \
       indexCount),                                                                                                    \
      , DynamicBatchMesh, P, R)                                                                                        \
    X(Async, Gen, Base, void, EndDynamicBatching, (int transformType), (transformType), , EndDynamicBatching, P, R)    \
    X(Async, Gen, Base, void, DynamicBatchSprite,                                                                      \
      (const Matrix4x4f* matrix, const SpriteVertex* vertices, uint32_t vertexCount, const uint16_t* indices,          \
       uint32_t indexCount, uint32_t color),                                                                           \
      (matrix, vertices, vertexCount, indices, indexCount, color), , DynamicBatchSprite, P, R)                         \
    X(Async, Gen, Base, void, AddBatchingStats, (int batchedTris, int batchedVerts, int batchedCalls),                 \
      (batchedTris, batchedVerts, batchedCalls), , AddBatchingStats, N, R)                                             \
    X(Handle, Hand, Device, GPUSkinningInfo*, CreateGPUSkinningInfo, (), (), , None, N, N)                             \
    X(Handle, Hand, Device, void, DeleteGPUSkinningInfo, (GPUSkinningInfo * info), (info), , DeleteGPUSkinningInfo, P, \
      N)                                                                                                               \
    X(Async, Hand, Device, void, SkinOnGPU, (GPUSkinningInfo * info, bool lastThisFrame), (info, lastThisFrame), ,     \
      SkinOnGPU, P, N)                                                                                                 \
    X(Async, Hand, Device, void, UpdateSkinSourceData,                                                                 \
      (GPUSkinningInfo * info, const void* vertices, const BoneInfluence4* bones, bool dirty),                         \
      (info, vertices, bones, dirty), , UpdateSkinSourceData, P, N)                                                    \
    X(Async, Hand, Device, void, UpdateSkinBonePoses, (GPUSkinningInfo * info, int boneCount, const Matrix4x4f* poses), \
      (info, boneCount, poses), , UpdateSkinBonePoses, P, N)

// Render surfaces.
#define ORVAN_GFX_SURFACE_FUNCTIONS(X)                                                                                \
    /* depth: the slice count of a volume target (1 for the other dimensions). */                                    \
    X(Handle, Hand, Device, RenderSurfaceHandle, CreateRenderColorSurface,                                             \
      (TextureID texture, int width, int height, int samples, int depth, TextureDimension dim,                         \
       RenderTextureFormat format, uint32_t createFlags),                                                              \
      (texture, width, height, samples, depth, dim, format, createFlags), , CreateRenderColorSurface, N, R)            \
    X(Handle, Hand, Device, RenderSurfaceHandle, CreateRenderDepthSurface,                                             \
      (TextureID texture, int width, int height, int samples, TextureDimension dim, DepthBufferFormat format,          \
       uint32_t createFlags),                                                                                          \
      (texture, width, height, samples, dim, format, createFlags), , CreateRenderDepthSurface, N, R)                   \
    X(Handle, Hand, Device, void, DestroyRenderSurface, (RenderSurfaceHandle & surface), (surface), ,                  \
      DestroyRenderSurface, N, R)                                                                                      \
    X(Async, Hand, Device, void, SetRenderTargets,                                                                     \
      (int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel, CubemapFace face),       \
      (count, colors, depth, mipLevel, face), , SetRenderTargets, P, R)                                                \
    /* SetRenderTargets without the flags. */                                                                        \
    X(Async, Hand, Base, void, SetRenderTargetsWithFlags,                                                              \
      (int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel, CubemapFace face,        \
       uint32_t flags),                                                                                                \
      (count, colors, depth, mipLevel, face, flags), , SetRenderTargetsWithFlags, P, R)                                \
    X(Async, Hand, Device, void, ResolveColorSurface, (RenderSurfaceHandle source, RenderSurfaceHandle destination),   \
      (source, destination), , ResolveColorSurface, N, R)                                                              \
    X(Async, Hand, Device, void, DiscardContents, (RenderSurfaceHandle & surface), (surface), , DiscardContents, N, R) \
    X(Local, Hand, Base, void, ResetActiveSurfaceContentState, (), (), , None, N, N)                                   \
    X(Local, Hand, Base, void, ResetSurfaceContentState, (RenderSurfaceHandle & surface), (surface), , None, N, N)     \
    X(Async, Hand, Base, void, ResolveDepthIntoTexture, (RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle), \
      (colorHandle, depthHandle), , ResolveDepthIntoTexture, N, R)                                                     \
    X(Local, Hand, Device, RenderSurfaceHandle, GetActiveRenderColorSurface, (int index), (index), const, None, N, N)  \
    X(Local, Hand, Device, RenderSurfaceHandle, GetActiveRenderDepthSurface, (), (), const, None, N, N)                \
    X(Local, Base, Base, RenderSurfaceHandle, GetBackBufferColorSurface, (), (), , None, N, N)                         \
    X(Local, Base, Base, RenderSurfaceHandle, GetBackBufferDepthSurface, (), (), , None, N, N)                         \
    X(Local, Base, Base, void, SetBackBufferColorSurface, (RenderSurfaceBase * color), (color), , None, N, N)          \
    X(Local, Base, Base, void, SetBackBufferDepthSurface, (RenderSurfaceBase * depth), (depth), , None, N, N)          \
    /* Both sides at most GraphicsCaps::renderTargetSizeLimit. */                                                    \
    X(Direct, Hand, Base, bool, IsRenderTargetSizeSupported, (int width, int height), (width, height), const, None, N, \
      N)                                                                                                               \
    X(Async, Hand, Device, void, SetSurfaceFlags, (RenderSurfaceHandle surface, uint32_t flags, uint32_t keepFlags),   \
      (surface, flags, keepFlags), , SetSurfaceFlags, N, R)

// Textures.
#define ORVAN_GFX_TEXTURE_FUNCTIONS(X)                                                                                \
    /* 11, 12, ...: never reused. */                                                                                 \
    X(Direct, Base, Base, TextureID, CreateTextureID, (), (), , None, N, N)                                            \
    X(Direct, Base, Base, void, FreeTextureID, (TextureID texture), (texture), , None, N, N)                           \
    X(Owned, Gen, Base, intptr_t, GetNativeTexturePointer, (TextureID texture), (texture), , None, N, N)              \
    /* Inserts or replaces the native texture of the ID in the shared map. */                                        \
    X(Owned, Gen, Base, void, RegisterNativeTexture, (TextureID texture, intptr_t nativeTex), (texture, nativeTex), , \
      None, N, N)                                                                                                      \
    /* Gives the ID the device's shared placeholder texture until real pixels arrive; only the Metal device has   \
       one, the others do nothing. */                                                                                \
    X(Owned, Gen, Base, void, SetMetalPlaceholderTexture, (TextureID texture), (texture), , None, N, N)              \
    X(Async, Gen, Device, void, UploadTexture2D,                                                                       \
      (TextureID texture, TextureDimension dim, const uint8_t* data, int dataSize, int width, int height,              \
       TextureFormat format, int mipCount, uint32_t uploadFlags, int skipMipLevels, TextureUsageMode usage,            \
       TextureColorSpace colorSpace),                                                                                  \
      (texture, dim, GfxBulkArg(data, dataSize), dataSize, width, height, format, mipCount, uploadFlags,               \
       skipMipLevels, usage, colorSpace),                                                                              \
      , UploadTexture2D, P, R)                                                                                         \
    X(Async, Gen, Device, void, UploadTextureSubData2D,                                                                \
      (TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x, int y, int width, int height,        \
       TextureFormat format, TextureColorSpace colorSpace),                                                            \
      (texture, GfxBulkArg(data, dataSize), dataSize, mipLevel, x, y, width, height, format, colorSpace), ,            \
      UploadTextureSubData2D, P, R)                                                                                    \
    X(Async, Gen, Device, void, UploadTextureCube,                                                                     \
      (TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size, TextureFormat format,         \
       int mipCount, uint32_t uploadFlags, TextureColorSpace colorSpace),                                              \
      (texture, GfxBulkArg(data, dataSize), dataSize, faceDataSize, size, format, mipCount, uploadFlags, colorSpace),  \
      , UploadTextureCube, P, R)                                                                                       \
    X(Async, Gen, Device, void, UploadTexture3D,                                                                       \
      (TextureID texture, const uint8_t* data, int dataSize, int width, int height, int depth, TextureFormat format,   \
       int mipCount, uint32_t uploadFlags),                                                                            \
      (texture, GfxBulkArg(data, dataSize), dataSize, width, height, depth, format, mipCount, uploadFlags), ,          \
      UploadTexture3D, P, R)                                                                                           \
    X(Async, Gen, Device, void, DeleteTexture, (TextureID texture), (texture), , DeleteTexture, N, R)                  \
    /* A 1 x 1 tile. */                                                                                              \
    X(Sync, Gen, Base, SparseTextureInfo, CreateSparseTexture,                                                         \
      (TextureID texture, int width, int height, TextureFormat format, int mipCount, TextureColorSpace colorSpace),    \
      (texture, width, height, format, mipCount, colorSpace), , CreateSparseTexture, S, R)                             \
    X(Async, Gen, Base, void, UploadSparseTextureTile,                                                                 \
      (TextureID texture, int tileX, int tileY, int mip, const uint8_t* data, int dataSize, int dataPitch),            \
      (texture, tileX, tileY, mip, GfxBulkArg(data, dataSize), dataSize, dataPitch), , UploadSparseTextureTile, P, R)

// Frames, device loss and thread ownership.
#define ORVAN_GFX_FRAME_FUNCTIONS(X)                                                                                  \
    X(Direct, Hand, Device, bool, IsReadyToBeginFrame, (), (), , None, N, N)                                           \
    X(Async, Hand, Device, void, BeginFrame, (), (), , BeginFrame, N, N)                                               \
    X(Async, Hand, Device, void, EndFrame, (), (), , EndFrame, N, N)                                                   \
    X(Async, Hand, Device, void, PresentFrame, (), (), , PresentFrame, P, R)                                           \
    /* PresentFrame (null target: the default one). */                                                               \
    X(Async, Hand, Base, void, PresentFrameToTarget, (void* target), (target), , PresentFrame, P, R)                   \
    X(Direct, Hand, Device, bool, IsValidState, (), (), , None, N, N)                                                  \
    /* True when the device works again. */                                                                          \
    X(Owned, Hand, Base, bool, HandleInvalidState, (), (), , None, N, N)                                               \
    X(Direct, Hand, Base, void, ReservedHookAfterInvalidState, (), (), , None, N, N)                                   \
    X(Sync, Gen, Device, void, FinishRendering, (), (), , FinishRendering, S, N)                                       \
    X(Async, Hand, Base, uint32_t, InsertCPUFence, (), (), , InsertCPUFence, P, R)                                     \
    X(Local, Gen, Base, uint32_t, GetNextCPUFence, (), (), , None, N, N)                                              \
    X(Local, Hand, Base, void, WaitOnCPUFence, (uint32_t fence), (fence), , None, N, N)                                \
    X(Sync, Hand, Base, void, AcquireThreadOwnership, (), (), , AcquireThreadOwnership, S, N)                          \
    X(Sync, Hand, Base, void, ReleaseThreadOwnership, (), (), , ReleaseThreadOwnership, S, N)

// Immediate mode and read-back.
#define ORVAN_GFX_IMMEDIATE_FUNCTIONS(X)                                                                              \
    /* Kind 0 a cube, 1 an approximate sphere, both of half-size `size`. */                                          \
    X(Async, Base, Base, void, ImmediateShape, (int kind, float x, float y, float z, float size),                      \
      (kind, x, y, z, size), , None, N, N)                                                                             \
    X(Async, Gen, Device, void, ImmediateVertex, (float x, float y, float z), (x, y, z), , ImmediateVertex, P, R)      \
    X(Async, Gen, Device, void, ImmediateNormal, (float x, float y, float z), (x, y, z), , ImmediateNormal, N, R)      \
    X(Async, Gen, Device, void, ImmediateColor, (float r, float g, float b, float a), (r, g, b, a), , ImmediateColor,  \
      N, R)                                                                                                            \
    X(Async, Gen, Device, void, ImmediateTexCoordAll, (float x, float y, float z), (x, y, z), ,                        \
      ImmediateTexCoordAll, N, R)                                                                                      \
    X(Async, Gen, Device, void, ImmediateTexCoord, (int unit, float x, float y, float z), (unit, x, y, z), ,           \
      ImmediateTexCoord, N, R)                                                                                         \
    X(Async, Gen, Device, void, ImmediateBegin, (GfxPrimitiveType type), (type), , ImmediateBegin, P, N)               \
    X(Async, Gen, Device, void, ImmediateEnd, (), (), , ImmediateEnd, P, R)                                            \
    X(Sync, Gen, Device, bool, CaptureScreenshot, (int left, int bottom, int width, int height, uint8_t* rgba32),      \
      (left, bottom, width, height, rgba32), , CaptureScreenshot, S, R)                                                \
    X(Sync, Gen, Device, bool, ReadbackImage,                                                                          \
      (ImageReference & image, int left, int bottom, int width, int height, int destX, int destY),                     \
      (image, left, bottom, width, height, destX, destY), , ReadbackImage, S, N)                                       \
    X(Async, Hand, Device, void, GrabIntoRenderTexture, (RenderSurfaceHandle surface, int x, int y, int width,         \
      int height), (surface, x, y, width, height), , GrabIntoRenderTexture, P, R)

// Draw hooks, fixed-function queries and frame statistics.
#define ORVAN_GFX_DRAW_AND_STATS_FUNCTIONS(X)                                                                         \
    /* Commits pending state before a draw. */                                                                       \
    X(Local, Hand, Device, void, BeforeDrawCall, (), (), , None, N, N)                                                 \
    X(Local, Base, Base, void, AfterDrawCall, (), (), , None, N, N)                                                    \
    X(Local, Gen, Device, bool, UnitNeedsTextureMatrix, (int unit), (unit), const, None, N, N)                        \
    X(Local, Gen, Device, bool, UnitNeedsTexGen, (int unit), (unit), const, None, N, N)                               \
    X(Local, Gen, Device, bool, AnyUnitNeedsTextureMatrix, (), (), const, None, N, N)                                 \
    X(Local, Gen, Device, bool, AnyUnitNeedsTexGen, (), (), const, None, N, N)                                        \
    X(Sync, Gen, Base, void, ReservedHookWithArgument, (uint64_t argument), (argument), , FrameHook, S, N)             \
    X(Async, Hand, Base, void, ResetFrameStats, (), (), , ResetFrameStats, N, N)                                       \
    X(Async, Hand, Base, void, BeginFrameStats, (), (), , BeginFrameStats, N, N)                                       \
    X(Async, Hand, Base, void, EndFrameStats, (), (), , EndFrameStats, N, N)                                           \
    /* Copies the current statistics into the saved record and returns it. */                                        \
    X(Async, Hand, Base, const GfxDeviceStats&, GetFrameStats, (), (), , GetFrameStats, N, N)                          \
    X(Async, Hand, Base, void, RestoreFrameStats, (), (), , RestoreFrameStats, N, N)                                   \
    X(Async, Hand, Base, void, SyncFrameStats, (), (), , SyncFrameStats, N, N)

// Queries, plug-in events, native objects, compute, indirect drawing and
// displays (compute has no effect on these devices).
#define ORVAN_GFX_QUERY_AND_COMPUTE_FUNCTIONS(X)                                                                      \
    X(Local, Base, Base, int, GetCurrentTargetWidth, (), (), const, None, N, N)                                        \
    X(Local, Base, Base, int, GetCurrentTargetHeight, (), (), const, None, N, N)                                       \
    X(Direct, Hand, Base, void, ReservedQueryHook1, (), (), , None, N, N)                                              \
    X(Direct, Hand, Base, void, ReservedQueryHook2, (), (), , None, N, N)                                              \
    /* After a device loss: every buffer lost, the dynamic buffer recreated, ReloadGfxResources, InvalidateState. */ \
    X(Nop, Gen, Device, void, ResetDynamicResources, (), (), , None, N, N)                                            \
    X(Local, Hand, Base, RenderTextureFormat, GetDefaultRenderTextureFormat, (), (), const, None, N, N)                \
    X(Local, Hand, Base, RenderTextureFormat, GetDefaultHDRRenderTextureFormat, (), (), const, None, N, N)             \
    X(Owned, Gen, Base, void*, GetNativeGfxDevice, (), (), , None, N, N)                                              \
    X(Owned, Gen, Base, intptr_t, GetNativeTexturePointerForID, (TextureID texture), (texture), , None, N, N)         \
    /* The native name registered for the ID; 0 when none. */                                                        \
    X(Owned, Gen, Base, intptr_t, GetNativeTextureID, (TextureID texture), (texture), , None, N, N)                   \
    /* Each native plug-in's render-event callback, bracketed by Begin/EndPluginEvent on the executing device. */    \
    X(Async, Gen, Base, void, IssuePluginEvent, (int eventID), (eventID), , IssuePluginEvent, N, N)                    \
    X(Direct, Base, Base, ComputeBufferID, CreateComputeBufferID, (), (), , None, N, N)                                \
    X(Direct, Base, Base, void, FreeComputeBufferID, (ComputeBufferID id), (id), , None, N, N)                         \
    X(Async, Gen, Base, void, SetComputeBufferData, (ComputeBufferID id, const void* data, size_t size),               \
      (id, GfxBulkArg(data, size), size), , SetComputeBufferData, P, N)                                                \
    X(Sync, Gen, Base, void, GetComputeBufferData, (ComputeBufferID id, void* destination, size_t size),               \
      (id, destination, size), , GetComputeBufferData, S, R)                                                           \
    X(Async, Gen, Base, void, CopyComputeBufferCount,                                                                  \
      (ComputeBufferID source, ComputeBufferID destination, uint32_t offset), (source, destination, offset), ,        \
      CopyComputeBufferCount, N, N)                                                                                    \
    X(Async, Gen, Base, void, SetRandomWriteTargetTexture, (int index, TextureID texture), (index, texture), ,         \
      SetRandomWriteTargetTexture, N, N)                                                                               \
    X(Async, Gen, Base, void, SetRandomWriteTargetBuffer, (int index, ComputeBufferID buffer), (index, buffer), ,      \
      SetRandomWriteTargetBuffer, N, N)                                                                                \
    X(Async, Gen, Base, void, ClearRandomWriteTargets, (), (), , ClearRandomWriteTargets, N, N)                        \
    X(Handle, Base, Base, ComputeProgramHandle, CreateComputeProgram, (const uint8_t* code, size_t codeSize),          \
      (GfxBulkArg(code, codeSize), codeSize), , CreateComputeProgram, P, N)                                            \
    X(Handle, Base, Base, void, DestroyComputeProgram, (ComputeProgramHandle & program), (program), ,                  \
      DestroyComputeProgram, N, N)                                                                                     \
    X(Handle, Base, Base, void, CreateComputeConstantBuffers,                                                          \
      (unsigned count, const uint32_t* sizes, ConstantBufferHandle* outBuffers), (count, sizes, outBuffers), ,         \
      CreateComputeConstantBuffers, N, R)                                                                              \
    X(Handle, Base, Base, void, DestroyComputeConstantBuffers, (unsigned count, ConstantBufferHandle* buffers),        \
      (count, buffers), , DestroyComputeConstantBuffers, N, R)                                                         \
    X(Async, Gen, Base, void, CreateComputeBuffer, (ComputeBufferID id, size_t count, size_t stride, uint32_t flags),   \
      (id, count, stride, flags), , CreateComputeBuffer, N, N)                                                         \
    X(Async, Gen, Base, void, DestroyComputeBuffer, (ComputeBufferID id), (id), , DestroyComputeBuffer, N, N)          \
    X(Async, Base, Base, void, UpdateComputeConstantBuffers,                                                           \
      (unsigned count, ConstantBufferHandle* buffers, uint32_t dirtyMask, size_t dataSize, const uint8_t* data,        \
       const uint32_t* sizes, const uint32_t* offsets, const int* bindPoints),                                         \
      (count, buffers, dirtyMask, dataSize, data, sizes, offsets, bindPoints), , UpdateComputeConstantBuffers, P, R)   \
    X(Async, Base, Base, void, UpdateComputeResources,                                                                 \
      (unsigned textureCount, const TextureID* textures, const int* textureBindPoints, unsigned bufferCount,           \
       const ComputeBufferID* buffers, const int* bufferBindPoints),                                                   \
      (textureCount, textures, textureBindPoints, bufferCount, buffers, bufferBindPoints), , UpdateComputeResources,  \
      N, R)                                                                                                            \
    X(Async, Gen, Base, void, DispatchComputeProgram, (ComputeProgramHandle program, unsigned x, unsigned y,           \
      unsigned z), (program, x, y, z), , DispatchComputeProgram, N, N)                                                 \
    X(Async, Gen, Base, void, DrawNullGeometry, (GfxPrimitiveType topology, int vertexCount, int instanceCount),       \
      (topology, vertexCount, instanceCount), , DrawNullGeometry, N, N)                                                \
    X(Async, Gen, Base, void, DrawNullGeometryIndirect,                                                                \
      (GfxPrimitiveType topology, ComputeBufferID buffer, uint32_t argsOffset), (topology, buffer, argsOffset), ,      \
      DrawNullGeometryIndirect, N, N)                                                                                  \
    X(Async, Gen, Base, void, SetStereoTarget, (int eye), (eye), , SetStereoTarget, N, N)                              \
    X(Direct, Base, Base, int, GetActiveDisplay, (), (), const, None, N, N)                                            \
    X(Async, Gen, Base, void, SetActiveDisplay, (uint32_t display), (display), , SetActiveDisplay, P, N)

// Every virtual operation of GfxDevice, in declaration order.
#define ORVAN_GFX_DEVICE_FUNCTIONS(X)         \
    ORVAN_GFX_STATE_FUNCTIONS(X)              \
    ORVAN_GFX_TRANSFORM_FUNCTIONS(X)          \
    ORVAN_GFX_FIXED_FUNCTION_FUNCTIONS(X)     \
    ORVAN_GFX_TEXTURE_AND_PROGRAM_FUNCTIONS(X) \
    ORVAN_GFX_LIGHT_AND_FOG_FUNCTIONS(X)      \
    ORVAN_GFX_BUFFER_FUNCTIONS(X)             \
    ORVAN_GFX_SURFACE_FUNCTIONS(X)            \
    ORVAN_GFX_TEXTURE_FUNCTIONS(X)            \
    ORVAN_GFX_FRAME_FUNCTIONS(X)              \
    ORVAN_GFX_IMMEDIATE_FUNCTIONS(X)          \
    ORVAN_GFX_DRAW_AND_STATS_FUNCTIONS(X)     \
    ORVAN_GFX_QUERY_AND_COMPUTE_FUNCTIONS(X)

// The operations GfxThreadableDevice adds: how the worker (or a device on
// the main thread) is driven with resolved values.
#define ORVAN_GFX_THREADABLE_FUNCTIONS(X)                                                                             \
    X(Direct, Hand, Device, void, SetRunsOnWorkerThread, (bool onWorker), (onWorker), , None, N, N)                    \
    X(Direct, Hand, Device, bool, IsCombinerSupported, (const TextureCombinerStage& stage), (stage), , None, N, N)     \
    /* Binds a combiner set whose textures and colours are already resolved. */                                      \
    X(Async, Hand, Device, void, SetTextureCombinersThreadable,                                                        \
      (TextureCombinersHandle combiners, const TexEnvData* textures, const Vector4f* colors),                          \
      (combiners, textures, colors), , None, N, N)                                                                     \
    /* Binds the programs of a draw with a copy of their parameter values. */                                        \
    X(Async, Hand, Device, void, SetShadersThreadable,                                                                 \
      (GpuProgram* const programs[kShaderTypeCount], const GpuProgramParameters* const params[kShaderTypeCount],       \
       const uint8_t* const paramsBuffer[kShaderTypeCount]),                                                           \
      (programs, params, paramsBuffer), , None, N, N)                                                                  \
    /* Makes sure the program's variant for the fog mode exists. */                                                  \
    X(Sync, Hand, Device, void, PrepareProgramFogVariant, (GpuProgram & program, int fogMode), (program, fogMode), ,   \
      PrepareProgramFogVariant, S, N)                                                                                  \
    X(Direct, Hand, Device, void, SetNativeTextureObject, (TextureID texture, void* nativeObject),                     \
      (texture, nativeObject), , None, N, N)

// Helpers for expanding a row.
#define ORVAN_GFX_UNPAREN(...) __VA_ARGS__
#define ORVAN_GFX_PURE_Device = 0
#define ORVAN_GFX_PURE_Base

// The declaration of a row as a virtual of the interface.
#define ORVAN_GFX_DECLARE_VIRTUAL(tag, client, impl, ret, name, params, args, cv, code, W, R) \
    virtual ret name params cv ORVAN_GFX_PURE_##impl;

// The function type of a row (GfxDeviceSignature::Name).
#define ORVAN_GFX_DECLARE_SIGNATURE(tag, client, impl, ret, name, params, args, cv, code, W, R) \
    using name = ret params cv;

// A device declares its implementation of an operation with
// ORVAN_GFX_OVERRIDE(Name);. The signature is the row's, so a device can
// never drift from the interface. (A declaration through a function type
// cannot carry `override`; the classes that use it mark no member so.)
#define ORVAN_GFX_OVERRIDE(name) GfxDeviceSignature::name name
