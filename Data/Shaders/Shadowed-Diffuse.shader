// The diffuse shader of objects that cast and receive the main directional
// light's shadows: a texture times a colour, lit per vertex by the ambient
// light and the main light, whose term the shadow map darkens to the light's
// shadow strength. Variants: no shadows, the map read as depth, and the map
// compared by the sampler (read as depth where OpenGL ES 2 lacks shadow
// samplers). A depth-only caster pass draws it into the map; for a point
// light's cube map it writes the distance over the light's range, packed
// into RGBA.
Shader "Shadowed Diffuse" {
    Properties {
        _Color ("Main Color", Color) = (1, 1, 1, 1)
        _MainTex ("Base (RGB)", 2D) = "white" {}
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Pass {
            Name "FORWARD"
            Tags { "LightMode" = "ForwardBase" }
            Program "vp" {
                SubProgram "gles " {
                    Keywords { "SHADOWS_OFF" }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 glstate_lightmodel_ambient;
uniform lowp vec4 _Color;
varying lowp vec3 xlv_AMBIENT;
varying lowp vec3 xlv_LIGHT;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 worldNormal = normalize (mat3 (_Object2World) * _glesNormal);
    lowp float lambert = max (0.0, dot (worldNormal, normalize (_WorldSpaceLightPos0.xyz)));
    xlv_AMBIENT = _Color.rgb * glstate_lightmodel_ambient.rgb * 2.0;
    xlv_LIGHT = _Color.rgb * _LightColor0.rgb * (lambert * 2.0);
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec3 xlv_AMBIENT;
varying lowp vec3 xlv_LIGHT;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
    lowp vec4 albedo = texture2D (_MainTex, xlv_TEXCOORD0);
    lowp float shadow = 1.0;
    gl_FragColor = vec4 (albedo.rgb * (xlv_AMBIENT + xlv_LIGHT * shadow), albedo.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Shadow;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 glstate_lightmodel_ambient;
uniform lowp vec4 _Color;
varying lowp vec3 xlv_AMBIENT;
varying lowp vec3 xlv_LIGHT;
varying mediump vec2 xlv_TEXCOORD0;
varying highp vec4 xlv_SHADOW;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 worldNormal = normalize (mat3 (_Object2World) * _glesNormal);
    lowp float lambert = max (0.0, dot (worldNormal, normalize (_WorldSpaceLightPos0.xyz)));
    xlv_AMBIENT = _Color.rgb * glstate_lightmodel_ambient.rgb * 2.0;
    xlv_LIGHT = _Color.rgb * _LightColor0.rgb * (lambert * 2.0);
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    xlv_SHADOW = _World2Shadow * (_Object2World * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _LightShadowData;
uniform highp sampler2D _ShadowMapTexture;
varying lowp vec3 xlv_AMBIENT;
varying lowp vec3 xlv_LIGHT;
varying mediump vec2 xlv_TEXCOORD0;
varying highp vec4 xlv_SHADOW;
void main ()
{
    lowp vec4 albedo = texture2D (_MainTex, xlv_TEXCOORD0);
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
    coord.z -= 0.005;
    highp float depth = texture2D (_ShadowMapTexture, coord.xy).r;
    lowp float shadow = depth < coord.z ? _LightShadowData.x : 1.0;
    gl_FragColor = vec4 (albedo.rgb * (xlv_AMBIENT + xlv_LIGHT * shadow), albedo.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Shadow;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 glstate_lightmodel_ambient;
uniform lowp vec4 _Color;
varying lowp vec3 xlv_AMBIENT;
varying lowp vec3 xlv_LIGHT;
varying mediump vec2 xlv_TEXCOORD0;
varying highp vec4 xlv_SHADOW;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 worldNormal = normalize (mat3 (_Object2World) * _glesNormal);
    lowp float lambert = max (0.0, dot (worldNormal, normalize (_WorldSpaceLightPos0.xyz)));
    xlv_AMBIENT = _Color.rgb * glstate_lightmodel_ambient.rgb * 2.0;
    xlv_LIGHT = _Color.rgb * _LightColor0.rgb * (lambert * 2.0);
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    xlv_SHADOW = _World2Shadow * (_Object2World * _glesVertex);
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : enable
uniform sampler2D _MainTex;
uniform highp vec4 _LightShadowData;
#ifdef GL_EXT_shadow_samplers
uniform lowp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
varying lowp vec3 xlv_AMBIENT;
varying lowp vec3 xlv_LIGHT;
varying mediump vec2 xlv_TEXCOORD0;
varying highp vec4 xlv_SHADOW;
void main ()
{
    lowp vec4 albedo = texture2D (_MainTex, xlv_TEXCOORD0);
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
    coord.z -= 0.005;
#ifdef GL_EXT_shadow_samplers
    lowp float shadow = max (shadow2DEXT (_ShadowMapTexture, coord), _LightShadowData.x);
#else
    lowp float shadow = texture2D (_ShadowMapTexture, coord.xy).r < coord.z ? _LightShadowData.x : 1.0;
#endif
    gl_FragColor = vec4 (albedo.rgb * (xlv_AMBIENT + xlv_LIGHT * shadow), albedo.a);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SHADOWS_OFF" }
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 glstate_lightmodel_ambient;
uniform lowp vec4 _Color;
out lowp vec3 xlv_AMBIENT;
out lowp vec3 xlv_LIGHT;
out mediump vec2 xlv_TEXCOORD0;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 worldNormal = normalize (mat3 (_Object2World) * _glesNormal);
    lowp float lambert = max (0.0, dot (worldNormal, normalize (_WorldSpaceLightPos0.xyz)));
    xlv_AMBIENT = _Color.rgb * glstate_lightmodel_ambient.rgb * 2.0;
    xlv_LIGHT = _Color.rgb * _LightColor0.rgb * (lambert * 2.0);
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
in lowp vec3 xlv_AMBIENT;
in lowp vec3 xlv_LIGHT;
in mediump vec2 xlv_TEXCOORD0;
out lowp vec4 _glesFragColor;
void main ()
{
    lowp vec4 albedo = texture (_MainTex, xlv_TEXCOORD0);
    lowp float shadow = 1.0;
    _glesFragColor = vec4 (albedo.rgb * (xlv_AMBIENT + xlv_LIGHT * shadow), albedo.a);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SHADOWS_DEPTH" }
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Shadow;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 glstate_lightmodel_ambient;
uniform lowp vec4 _Color;
out lowp vec3 xlv_AMBIENT;
out lowp vec3 xlv_LIGHT;
out mediump vec2 xlv_TEXCOORD0;
out highp vec4 xlv_SHADOW;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 worldNormal = normalize (mat3 (_Object2World) * _glesNormal);
    lowp float lambert = max (0.0, dot (worldNormal, normalize (_WorldSpaceLightPos0.xyz)));
    xlv_AMBIENT = _Color.rgb * glstate_lightmodel_ambient.rgb * 2.0;
    xlv_LIGHT = _Color.rgb * _LightColor0.rgb * (lambert * 2.0);
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    xlv_SHADOW = _World2Shadow * (_Object2World * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _LightShadowData;
uniform highp sampler2D _ShadowMapTexture;
in lowp vec3 xlv_AMBIENT;
in lowp vec3 xlv_LIGHT;
in mediump vec2 xlv_TEXCOORD0;
in highp vec4 xlv_SHADOW;
out lowp vec4 _glesFragColor;
void main ()
{
    lowp vec4 albedo = texture (_MainTex, xlv_TEXCOORD0);
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
    coord.z -= 0.005;
    highp float depth = texture (_ShadowMapTexture, coord.xy).r;
    lowp float shadow = depth < coord.z ? _LightShadowData.x : 1.0;
    _glesFragColor = vec4 (albedo.rgb * (xlv_AMBIENT + xlv_LIGHT * shadow), albedo.a);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Shadow;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 glstate_lightmodel_ambient;
uniform lowp vec4 _Color;
out lowp vec3 xlv_AMBIENT;
out lowp vec3 xlv_LIGHT;
out mediump vec2 xlv_TEXCOORD0;
out highp vec4 xlv_SHADOW;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 worldNormal = normalize (mat3 (_Object2World) * _glesNormal);
    lowp float lambert = max (0.0, dot (worldNormal, normalize (_WorldSpaceLightPos0.xyz)));
    xlv_AMBIENT = _Color.rgb * glstate_lightmodel_ambient.rgb * 2.0;
    xlv_LIGHT = _Color.rgb * _LightColor0.rgb * (lambert * 2.0);
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    xlv_SHADOW = _World2Shadow * (_Object2World * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _LightShadowData;
uniform lowp sampler2DShadow _ShadowMapTexture;
in lowp vec3 xlv_AMBIENT;
in lowp vec3 xlv_LIGHT;
in mediump vec2 xlv_TEXCOORD0;
in highp vec4 xlv_SHADOW;
out lowp vec4 _glesFragColor;
void main ()
{
    lowp vec4 albedo = texture (_MainTex, xlv_TEXCOORD0);
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
    coord.z -= 0.005;
    lowp float shadow = max (texture (_ShadowMapTexture, coord), _LightShadowData.x);
    _glesFragColor = vec4 (albedo.rgb * (xlv_AMBIENT + xlv_LIGHT * shadow), albedo.a);
}
#endif
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_OFF" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 192
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Object2World]
                    Vector 128 [_WorldSpaceLightPos0]
                    Vector 144 [_LightColor0]
                    Vector 160 [glstate_lightmodel_ambient]
                    Vector 176 [_Color]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_AMBIENT;
  float3 xlv_LIGHT;
  float2 xlv_TEXCOORD0;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4 _WorldSpaceLightPos0;
  float4 _LightColor0;
  float4 glstate_lightmodel_ambient;
  float4 _Color;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    float3 worldNormal = normalize (float3x3 (_mtl_u._Object2World) * _mtl_i._glesNormal);
    float lambert = max (0.0, dot (worldNormal, normalize (_mtl_u._WorldSpaceLightPos0.xyz)));
    _mtl_o.xlv_AMBIENT = _mtl_u._Color.rgb * _mtl_u.glstate_lightmodel_ambient.rgb * 2.0;
    _mtl_o.xlv_LIGHT = _mtl_u._Color.rgb * _mtl_u._LightColor0.rgb * (lambert * 2.0);
    _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy;
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_DEPTH" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 256
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Object2World]
                    Matrix 128 [_World2Shadow]
                    Vector 192 [_WorldSpaceLightPos0]
                    Vector 208 [_LightColor0]
                    Vector 224 [glstate_lightmodel_ambient]
                    Vector 240 [_Color]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_AMBIENT;
  float3 xlv_LIGHT;
  float2 xlv_TEXCOORD0;
  float4 xlv_SHADOW;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4x4 _World2Shadow;
  float4 _WorldSpaceLightPos0;
  float4 _LightColor0;
  float4 glstate_lightmodel_ambient;
  float4 _Color;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    float3 worldNormal = normalize (float3x3 (_mtl_u._Object2World) * _mtl_i._glesNormal);
    float lambert = max (0.0, dot (worldNormal, normalize (_mtl_u._WorldSpaceLightPos0.xyz)));
    _mtl_o.xlv_AMBIENT = _mtl_u._Color.rgb * _mtl_u.glstate_lightmodel_ambient.rgb * 2.0;
    _mtl_o.xlv_LIGHT = _mtl_u._Color.rgb * _mtl_u._LightColor0.rgb * (lambert * 2.0);
    _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy;
    _mtl_o.xlv_SHADOW = _mtl_u._World2Shadow * (_mtl_u._Object2World * _mtl_i._glesVertex);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 256
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Object2World]
                    Matrix 128 [_World2Shadow]
                    Vector 192 [_WorldSpaceLightPos0]
                    Vector 208 [_LightColor0]
                    Vector 224 [glstate_lightmodel_ambient]
                    Vector 240 [_Color]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_AMBIENT;
  float3 xlv_LIGHT;
  float2 xlv_TEXCOORD0;
  float4 xlv_SHADOW;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4x4 _World2Shadow;
  float4 _WorldSpaceLightPos0;
  float4 _LightColor0;
  float4 glstate_lightmodel_ambient;
  float4 _Color;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    float3 worldNormal = normalize (float3x3 (_mtl_u._Object2World) * _mtl_i._glesNormal);
    float lambert = max (0.0, dot (worldNormal, normalize (_mtl_u._WorldSpaceLightPos0.xyz)));
    _mtl_o.xlv_AMBIENT = _mtl_u._Color.rgb * _mtl_u.glstate_lightmodel_ambient.rgb * 2.0;
    _mtl_o.xlv_LIGHT = _mtl_u._Color.rgb * _mtl_u._LightColor0.rgb * (lambert * 2.0);
    _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy;
    _mtl_o.xlv_SHADOW = _mtl_u._World2Shadow * (_mtl_u._Object2World * _mtl_i._glesVertex);
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "metal " {
                    Keywords { "SHADOWS_OFF" }
                    SetTexture 0 [_MainTex] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float3 xlv_AMBIENT;
  float3 xlv_LIGHT;
  float2 xlv_TEXCOORD0;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float4 albedo = _MainTex.sample(_mtlsmp__MainTex,  _mtl_i.xlv_TEXCOORD0);
    float shadow = 1.0;
    _mtl_o._glesFragData_0 = half4(float4 (albedo.rgb * (_mtl_i.xlv_AMBIENT + _mtl_i.xlv_LIGHT * shadow), albedo.a));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_DEPTH" }
                    ConstBuffer "$Globals" 16
                    Vector 0 [_LightShadowData]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float3 xlv_AMBIENT;
  float3 xlv_LIGHT;
  float2 xlv_TEXCOORD0;
  float4 xlv_SHADOW;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _LightShadowData;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], texture2d<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float4 albedo = _MainTex.sample(_mtlsmp__MainTex,  _mtl_i.xlv_TEXCOORD0);
    float3 coord = _mtl_i.xlv_SHADOW.xyz / _mtl_i.xlv_SHADOW.w;
    coord.z -= 0.005;
    float depth = _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  coord.xy).r;
    float shadow = depth < coord.z ? _mtl_u._LightShadowData.x : 1.0;
    _mtl_o._glesFragData_0 = half4(float4 (albedo.rgb * (_mtl_i.xlv_AMBIENT + _mtl_i.xlv_LIGHT * shadow), albedo.a));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    ConstBuffer "$Globals" 16
                    Vector 0 [_LightShadowData]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float3 xlv_AMBIENT;
  float3 xlv_LIGHT;
  float2 xlv_TEXCOORD0;
  float4 xlv_SHADOW;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _LightShadowData;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], texture2d<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float4 albedo = _MainTex.sample(_mtlsmp__MainTex,  _mtl_i.xlv_TEXCOORD0);
    float3 coord = _mtl_i.xlv_SHADOW.xyz / _mtl_i.xlv_SHADOW.w;
    coord.z -= 0.005;
    float shadow = _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture,  coord.xy).r < coord.z ? _mtl_u._LightShadowData.x : 1.0;
    _mtl_o._glesFragData_0 = half4(float4 (albedo.rgb * (_mtl_i.xlv_AMBIENT + _mtl_i.xlv_LIGHT * shadow), albedo.a));
  return _mtl_o;
}
"
                }
            }
        }
        Pass {
            Name "CASTER"
            Tags { "LightMode" = "ShadowCaster" }
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
void main ()
{
    gl_FragColor = vec4 (0.0);
}
#endif
"
                }
                SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
void main ()
{
    _glesFragColor = vec4 (0.0);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_CUBE" }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _LightPositionRange;
varying highp float xlv_RANGE;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_RANGE = length ((_Object2World * _glesVertex).xyz - _LightPositionRange.xyz) * _LightPositionRange.w;
}
#endif
#ifdef FRAGMENT
varying highp float xlv_RANGE;
void main ()
{
    highp vec4 distance01 = fract (vec4 (1.0, 255.0, 65025.0, 16581375.0) * min (xlv_RANGE, 0.999));
    gl_FragColor = distance01 - distance01.yzww * vec4 (1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SHADOWS_CUBE" }
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _LightPositionRange;
out highp float xlv_RANGE;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_RANGE = length ((_Object2World * _glesVertex).xyz - _LightPositionRange.xyz) * _LightPositionRange.w;
}
#endif
#ifdef FRAGMENT
in highp float xlv_RANGE;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec4 distance01 = fract (vec4 (1.0, 255.0, 65025.0, 16581375.0) * min (xlv_RANGE, 0.999));
    _glesFragColor = distance01 - distance01.yzww * vec4 (1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 64
                    Matrix 0 [glstate_matrix_mvp]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 144
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Object2World]
                    Vector 128 [_LightPositionRange]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float xlv_RANGE;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4 _LightPositionRange;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    _mtl_o.xlv_RANGE = length ((_mtl_u._Object2World * _mtl_i._glesVertex).xyz - _mtl_u._LightPositionRange.xyz) * _mtl_u._LightPositionRange.w;
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "metal " {
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o._glesFragData_0 = half4(float4 (0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_CUBE" }
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float xlv_RANGE;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float4 distance01 = fract (float4 (1.0, 255.0, 65025.0, 16581375.0) * min (_mtl_i.xlv_RANGE, 0.999));
    _mtl_o._glesFragData_0 = half4(distance01 - distance01.yzww * float4 (1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0));
  return _mtl_o;
}
"
                }
            }
        }
    }
    Fallback Off
}
