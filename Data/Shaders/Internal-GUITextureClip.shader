// Clipped GUI drawing: the texture times the vertex colour; the clip texture's alpha, sampled at
// the position in the GUI's content space through "_GUIClipTextureMatrix",
// hides what lies outside the current GUI clip rectangle.
Shader "Hidden/Internal-GUITextureClip" {
    Properties {
        _MainTex ("Texture", 2D) = "white" {}
    }
    SubShader {
        Tags { "Queue" = "Overlay" "IgnoreProjector" = "True" "RenderType" = "Overlay" }
        Lighting Off Cull Off ZTest Always ZWrite Off Fog { Mode Off }
        Blend SrcAlpha OneMinusSrcAlpha
        Pass {
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _GUIClipTextureMatrix;
uniform highp vec4 _MainTex_ST;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_COLOR = _glesColor;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec4 contentPosition = glstate_matrix_modelview0 * _glesVertex;
    xlv_TEXCOORD1 = (_GUIClipTextureMatrix * vec4 (contentPosition.xy, 0.0, 1.0)).xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GUIClipTexture;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main ()
{
    lowp vec4 color = texture2D (_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
    color.a *= texture2D (_GUIClipTexture, xlv_TEXCOORD1).a;
    gl_FragColor = color;
}
#endif
"
                }
                SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesColor;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _GUIClipTextureMatrix;
uniform highp vec4 _MainTex_ST;
out lowp vec4 xlv_COLOR;
out mediump vec2 xlv_TEXCOORD0;
out highp vec2 xlv_TEXCOORD1;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_COLOR = _glesColor;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec4 contentPosition = glstate_matrix_modelview0 * _glesVertex;
    xlv_TEXCOORD1 = (_GUIClipTextureMatrix * vec4 (contentPosition.xy, 0.0, 1.0)).xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GUIClipTexture;
in lowp vec4 xlv_COLOR;
in mediump vec2 xlv_TEXCOORD0;
in highp vec2 xlv_TEXCOORD1;
out lowp vec4 _glesFragColor;
void main ()
{
    lowp vec4 color = texture (_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
    color.a *= texture (_GUIClipTexture, xlv_TEXCOORD1).a;
    _glesFragColor = color;
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    Bind "color" Color
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 208
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Matrix 128 [_GUIClipTextureMatrix]
                    Vector 192 [_MainTex_ST]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesColor [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
  float2 xlv_TEXCOORD1;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float4x4 _GUIClipTextureMatrix;
  float4 _MainTex_ST;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    _mtl_o.xlv_COLOR = _mtl_i._glesColor;
    _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._MainTex_ST.xy + _mtl_u._MainTex_ST.zw;
    float4 contentPosition = _mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex;
    _mtl_o.xlv_TEXCOORD1 = (_mtl_u._GUIClipTextureMatrix * float4 (contentPosition.xy, 0.0, 1.0)).xy;
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "metal " {
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_GUIClipTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
  float2 xlv_TEXCOORD1;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], texture2d<half> _GUIClipTexture [[texture(1)]], sampler _mtlsmp__GUIClipTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
    float4 color = _MainTex.sample(_mtlsmp__MainTex,  _mtl_i.xlv_TEXCOORD0) * _mtl_i.xlv_COLOR;
    color.a *= _GUIClipTexture.sample(_mtlsmp__GUIClipTexture,  _mtl_i.xlv_TEXCOORD1).a;
    _mtl_o._glesFragData_0 = half4(color);
  return _mtl_o;
}
"
                }
            }
        }
    }
    // Fixed function, unclipped: clipped GUI drawing: the texture times the vertex colour.
    SubShader {
        Tags { "Queue" = "Overlay" "IgnoreProjector" = "True" "RenderType" = "Overlay" }
        Lighting Off Cull Off ZTest Always ZWrite Off Fog { Mode Off }
        Blend SrcAlpha OneMinusSrcAlpha
        Pass {
            BindChannels {
                Bind "Vertex", vertex
                Bind "Color", color
                Bind "TexCoord", texcoord
            }
            SetTexture [_MainTex] {
                combine texture * primary
            }
        }
    }
}
