// The terrain's first splat pass: layers 0 to 3 of a terrain, weighted by
// the red, green, blue and alpha of "_Control", each layer tiled by its own
// scale and offset, lit per vertex by the main directional light as
// "Diffuse" lights the base map, so near and far ground meet without a seam.
Shader "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass" {
    Properties {
        _Control ("Control (RGBA)", 2D) = "red" {}
        _Splat3 ("Layer 3 (A)", 2D) = "white" {}
        _Splat2 ("Layer 2 (B)", 2D) = "white" {}
        _Splat1 ("Layer 1 (G)", 2D) = "white" {}
        _Splat0 ("Layer 0 (R)", 2D) = "white" {}
        _MainTex ("BaseMap (RGB)", 2D) = "white" {}
        _Color ("Main Color", Color) = (1, 1, 1, 1)
    }
    SubShader {
        Tags { "SplatCount" = "4" "Queue" = "Geometry-100" "RenderType" = "Opaque" }
        Pass {
            Name "FORWARD"
            Tags { "LightMode" = "ForwardBase" }
            Program "vp" {
                SubProgram "gles " {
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
uniform highp vec4 _Splat0_ST;
uniform highp vec4 _Splat1_ST;
uniform highp vec4 _Splat2_ST;
uniform highp vec4 _Splat3_ST;
varying lowp vec3 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec4 xlv_TEXCOORD1;
varying highp vec4 xlv_TEXCOORD2;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 worldNormal = normalize (mat3 (_Object2World) * _glesNormal);
    lowp float lambert = max (0.0, dot (worldNormal, normalize (_WorldSpaceLightPos0.xyz)));
    xlv_COLOR = glstate_lightmodel_ambient.rgb * 2.0 + _LightColor0.rgb * (lambert * 2.0);
    highp vec2 uv = _glesMultiTexCoord0.xy;
    xlv_TEXCOORD0 = uv;
    xlv_TEXCOORD1 = vec4 (uv * _Splat0_ST.xy + _Splat0_ST.zw, uv * _Splat1_ST.xy + _Splat1_ST.zw);
    xlv_TEXCOORD2 = vec4 (uv * _Splat2_ST.xy + _Splat2_ST.zw, uv * _Splat3_ST.xy + _Splat3_ST.zw);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
varying lowp vec3 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec4 xlv_TEXCOORD1;
varying highp vec4 xlv_TEXCOORD2;
void main ()
{
    lowp vec4 control = texture2D (_Control, xlv_TEXCOORD0);
    lowp vec3 albedo = control.r * texture2D (_Splat0, xlv_TEXCOORD1.xy).rgb;
    albedo += control.g * texture2D (_Splat1, xlv_TEXCOORD1.zw).rgb;
    albedo += control.b * texture2D (_Splat2, xlv_TEXCOORD2.xy).rgb;
    albedo += control.a * texture2D (_Splat3, xlv_TEXCOORD2.zw).rgb;
    gl_FragColor = vec4 (albedo * xlv_COLOR, 0.0);
}
#endif
"
                }
                SubProgram "gles3 " {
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
uniform highp vec4 _Splat0_ST;
uniform highp vec4 _Splat1_ST;
uniform highp vec4 _Splat2_ST;
uniform highp vec4 _Splat3_ST;
out lowp vec3 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
out highp vec4 xlv_TEXCOORD1;
out highp vec4 xlv_TEXCOORD2;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 worldNormal = normalize (mat3 (_Object2World) * _glesNormal);
    lowp float lambert = max (0.0, dot (worldNormal, normalize (_WorldSpaceLightPos0.xyz)));
    xlv_COLOR = glstate_lightmodel_ambient.rgb * 2.0 + _LightColor0.rgb * (lambert * 2.0);
    highp vec2 uv = _glesMultiTexCoord0.xy;
    xlv_TEXCOORD0 = uv;
    xlv_TEXCOORD1 = vec4 (uv * _Splat0_ST.xy + _Splat0_ST.zw, uv * _Splat1_ST.xy + _Splat1_ST.zw);
    xlv_TEXCOORD2 = vec4 (uv * _Splat2_ST.xy + _Splat2_ST.zw, uv * _Splat3_ST.xy + _Splat3_ST.zw);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
in lowp vec3 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
in highp vec4 xlv_TEXCOORD1;
in highp vec4 xlv_TEXCOORD2;
out lowp vec4 _glesFragColor;
void main ()
{
    lowp vec4 control = texture (_Control, xlv_TEXCOORD0);
    lowp vec3 albedo = control.r * texture (_Splat0, xlv_TEXCOORD1.xy).rgb;
    albedo += control.g * texture (_Splat1, xlv_TEXCOORD1.zw).rgb;
    albedo += control.b * texture (_Splat2, xlv_TEXCOORD2.xy).rgb;
    albedo += control.a * texture (_Splat3, xlv_TEXCOORD2.zw).rgb;
    _glesFragColor = vec4 (albedo * xlv_COLOR, 0.0);
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 240
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Object2World]
                    Vector 128 [_WorldSpaceLightPos0]
                    Vector 144 [_LightColor0]
                    Vector 160 [glstate_lightmodel_ambient]
                    Vector 176 [_Splat0_ST]
                    Vector 192 [_Splat1_ST]
                    Vector 208 [_Splat2_ST]
                    Vector 224 [_Splat3_ST]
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
  float3 xlv_COLOR;
  float2 xlv_TEXCOORD0;
  float4 xlv_TEXCOORD1;
  float4 xlv_TEXCOORD2;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4 _WorldSpaceLightPos0;
  float4 _LightColor0;
  float4 glstate_lightmodel_ambient;
  float4 _Splat0_ST;
  float4 _Splat1_ST;
  float4 _Splat2_ST;
  float4 _Splat3_ST;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    float3 worldNormal = normalize (float3x3 (_mtl_u._Object2World) * _mtl_i._glesNormal);
    float lambert = max (0.0, dot (worldNormal, normalize (_mtl_u._WorldSpaceLightPos0.xyz)));
    _mtl_o.xlv_COLOR = _mtl_u.glstate_lightmodel_ambient.rgb * 2.0 + _mtl_u._LightColor0.rgb * (lambert * 2.0);
    float2 uv = _mtl_i._glesMultiTexCoord0.xy;
    _mtl_o.xlv_TEXCOORD0 = uv;
    _mtl_o.xlv_TEXCOORD1 = float4 (uv * _mtl_u._Splat0_ST.xy + _mtl_u._Splat0_ST.zw, uv * _mtl_u._Splat1_ST.xy + _mtl_u._Splat1_ST.zw);
    _mtl_o.xlv_TEXCOORD2 = float4 (uv * _mtl_u._Splat2_ST.xy + _mtl_u._Splat2_ST.zw, uv * _mtl_u._Splat3_ST.xy + _mtl_u._Splat3_ST.zw);
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "metal " {
                    SetTexture 0 [_Control] 2D 0
                    SetTexture 1 [_Splat0] 2D 1
                    SetTexture 2 [_Splat1] 2D 2
                    SetTexture 3 [_Splat2] 2D 3
                    SetTexture 4 [_Splat3] 2D 4
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float3 xlv_COLOR;
  float2 xlv_TEXCOORD0;
  float4 xlv_TEXCOORD1;
  float4 xlv_TEXCOORD2;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _Control [[texture(0)]], sampler _mtlsmp__Control [[sampler(0)]], texture2d<half> _Splat0 [[texture(1)]], sampler _mtlsmp__Splat0 [[sampler(1)]], texture2d<half> _Splat1 [[texture(2)]], sampler _mtlsmp__Splat1 [[sampler(2)]], texture2d<half> _Splat2 [[texture(3)]], sampler _mtlsmp__Splat2 [[sampler(3)]], texture2d<half> _Splat3 [[texture(4)]], sampler _mtlsmp__Splat3 [[sampler(4)]])
{
  xlatMtlShaderOutput _mtl_o;
    float4 control = _Control.sample(_mtlsmp__Control,  _mtl_i.xlv_TEXCOORD0);
    float3 albedo = control.r * _Splat0.sample(_mtlsmp__Splat0,  _mtl_i.xlv_TEXCOORD1.xy).rgb;
    albedo += control.g * _Splat1.sample(_mtlsmp__Splat1,  _mtl_i.xlv_TEXCOORD1.zw).rgb;
    albedo += control.b * _Splat2.sample(_mtlsmp__Splat2,  _mtl_i.xlv_TEXCOORD2.xy).rgb;
    albedo += control.a * _Splat3.sample(_mtlsmp__Splat3,  _mtl_i.xlv_TEXCOORD2.zw).rgb;
    _mtl_o._glesFragData_0 = half4(float4 (albedo * _mtl_i.xlv_COLOR, 0.0));
  return _mtl_o;
}
"
                }
            }
        }
    }
    Dependency "AddPassShader" = "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass"
    Dependency "BaseMapShader" = "Diffuse"
}
