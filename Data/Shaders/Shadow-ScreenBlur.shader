// The blur of collected screen-space shadows: eight taps at the offsets the blur sets
// ("_BlurOffsets0" .. "_BlurOffsets7", in texture units), each weighted by
// how close its depth (green) is to the centre's, averaging the shadow
// (red). Depth and the rest pass through.
Shader "Hidden/Shadow-ScreenBlur" {
    Properties {
        _MainTex ("Base", 2D) = "white" {}
    }
    SubShader {
        ZTest Always
        Cull Off
        ZWrite Off
        Fog { Mode Off }
        Pass {
            Name "BLUR"
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 orvan_ShadowBlurParams;
uniform highp vec4 _BlurOffsets0;
uniform highp vec4 _BlurOffsets1;
uniform highp vec4 _BlurOffsets2;
uniform highp vec4 _BlurOffsets3;
uniform highp vec4 _BlurOffsets4;
uniform highp vec4 _BlurOffsets5;
uniform highp vec4 _BlurOffsets6;
uniform highp vec4 _BlurOffsets7;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    highp vec4 centre = texture2D (_MainTex, xlv_TEXCOORD0);
    highp vec4 tap;
    highp float weight;
    highp float sum = centre.r;
    highp float total = 1.0;
    tap = texture2D (_MainTex, xlv_TEXCOORD0 + _BlurOffsets0.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture2D (_MainTex, xlv_TEXCOORD0 + _BlurOffsets1.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture2D (_MainTex, xlv_TEXCOORD0 + _BlurOffsets2.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture2D (_MainTex, xlv_TEXCOORD0 + _BlurOffsets3.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture2D (_MainTex, xlv_TEXCOORD0 + _BlurOffsets4.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture2D (_MainTex, xlv_TEXCOORD0 + _BlurOffsets5.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture2D (_MainTex, xlv_TEXCOORD0 + _BlurOffsets6.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture2D (_MainTex, xlv_TEXCOORD0 + _BlurOffsets7.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    gl_FragColor = vec4 (sum / total, centre.g, centre.b, centre.a);
}
#endif
"
                }
                SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 xlv_TEXCOORD0;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 orvan_ShadowBlurParams;
uniform highp vec4 _BlurOffsets0;
uniform highp vec4 _BlurOffsets1;
uniform highp vec4 _BlurOffsets2;
uniform highp vec4 _BlurOffsets3;
uniform highp vec4 _BlurOffsets4;
uniform highp vec4 _BlurOffsets5;
uniform highp vec4 _BlurOffsets6;
uniform highp vec4 _BlurOffsets7;
in highp vec2 xlv_TEXCOORD0;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec4 centre = texture (_MainTex, xlv_TEXCOORD0);
    highp vec4 tap;
    highp float weight;
    highp float sum = centre.r;
    highp float total = 1.0;
    tap = texture (_MainTex, xlv_TEXCOORD0 + _BlurOffsets0.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture (_MainTex, xlv_TEXCOORD0 + _BlurOffsets1.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture (_MainTex, xlv_TEXCOORD0 + _BlurOffsets2.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture (_MainTex, xlv_TEXCOORD0 + _BlurOffsets3.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture (_MainTex, xlv_TEXCOORD0 + _BlurOffsets4.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture (_MainTex, xlv_TEXCOORD0 + _BlurOffsets5.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture (_MainTex, xlv_TEXCOORD0 + _BlurOffsets6.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = texture (_MainTex, xlv_TEXCOORD0 + _BlurOffsets7.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * orvan_ShadowBlurParams.y / orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    _glesFragColor = vec4 (sum / total, centre.g, centre.b, centre.a);
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 64
                    Matrix 0 [glstate_matrix_mvp]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesMultiTexCoord0 [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 xlv_TEXCOORD0;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy;
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "metal " {
                    ConstBuffer "$Globals" 144
                    Vector 0 [orvan_ShadowBlurParams]
                    Vector 16 [_BlurOffsets0]
                    Vector 32 [_BlurOffsets1]
                    Vector 48 [_BlurOffsets2]
                    Vector 64 [_BlurOffsets3]
                    Vector 80 [_BlurOffsets4]
                    Vector 96 [_BlurOffsets5]
                    Vector 112 [_BlurOffsets6]
                    Vector 128 [_BlurOffsets7]
                    SetTexture 0 [_MainTex] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 xlv_TEXCOORD0;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 orvan_ShadowBlurParams;
  float4 _BlurOffsets0;
  float4 _BlurOffsets1;
  float4 _BlurOffsets2;
  float4 _BlurOffsets3;
  float4 _BlurOffsets4;
  float4 _BlurOffsets5;
  float4 _BlurOffsets6;
  float4 _BlurOffsets7;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float4 centre = _MainTex.sample(_mtlsmp__MainTex,  _mtl_i.xlv_TEXCOORD0);
    float4 tap;
    float weight;
    float sum = centre.r;
    float total = 1.0;
    tap = _MainTex.sample(_mtlsmp__MainTex,  _mtl_i.xlv_TEXCOORD0 + _mtl_u._BlurOffsets0.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * _mtl_u.orvan_ShadowBlurParams.y / _mtl_u.orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = _MainTex.sample(_mtlsmp__MainTex,  _mtl_i.xlv_TEXCOORD0 + _mtl_u._BlurOffsets1.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * _mtl_u.orvan_ShadowBlurParams.y / _mtl_u.orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = _MainTex.sample(_mtlsmp__MainTex,  _mtl_i.xlv_TEXCOORD0 + _mtl_u._BlurOffsets2.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * _mtl_u.orvan_ShadowBlurParams.y / _mtl_u.orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = _MainTex.sample(_mtlsmp__MainTex,  _mtl_i.xlv_TEXCOORD0 + _mtl_u._BlurOffsets3.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * _mtl_u.orvan_ShadowBlurParams.y / _mtl_u.orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = _MainTex.sample(_mtlsmp__MainTex,  _mtl_i.xlv_TEXCOORD0 + _mtl_u._BlurOffsets4.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * _mtl_u.orvan_ShadowBlurParams.y / _mtl_u.orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = _MainTex.sample(_mtlsmp__MainTex,  _mtl_i.xlv_TEXCOORD0 + _mtl_u._BlurOffsets5.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * _mtl_u.orvan_ShadowBlurParams.y / _mtl_u.orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = _MainTex.sample(_mtlsmp__MainTex,  _mtl_i.xlv_TEXCOORD0 + _mtl_u._BlurOffsets6.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * _mtl_u.orvan_ShadowBlurParams.y / _mtl_u.orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    tap = _MainTex.sample(_mtlsmp__MainTex,  _mtl_i.xlv_TEXCOORD0 + _mtl_u._BlurOffsets7.xy);
    weight = clamp (1.0 - abs (tap.g - centre.g) * _mtl_u.orvan_ShadowBlurParams.y / _mtl_u.orvan_ShadowBlurParams.x * 0.05, 0.0, 1.0);
    sum += tap.r * weight;
    total += weight;
    _mtl_o._glesFragData_0 = half4(float4 (sum / total, centre.g, centre.b, centre.a));
  return _mtl_o;
}
"
                }
            }
        }
    }
    Fallback Off
}
