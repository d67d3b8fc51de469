// The camera's depth texture: opaque objects drawn with depth only (the
// colour holds the same depth, for devices that read it back).
Shader "Hidden/Camera-DepthTexture" {
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Pass {
            Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 xlv_Depth;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    gl_Position = position;
    xlv_Depth = position.zw;
}
#endif
#ifdef FRAGMENT
varying highp vec2 xlv_Depth;
void main ()
{
    highp float depth = xlv_Depth.x / xlv_Depth.y * 0.5 + 0.5;
    gl_FragColor = vec4 (depth);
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
out highp vec2 xlv_Depth;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    gl_Position = position;
    xlv_Depth = position.zw;
}
#endif
#ifdef FRAGMENT
in highp vec2 xlv_Depth;
out lowp vec4 _glesFragColor;
void main ()
{
    highp float depth = xlv_Depth.x / xlv_Depth.y * 0.5 + 0.5;
    _glesFragColor = vec4 (depth);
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
  float2 xlv_Depth;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float4 position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    _mtl_o.gl_Position = position;
    _mtl_o.xlv_Depth = position.zw;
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
  float2 xlv_Depth;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float depth = _mtl_i.xlv_Depth.x / _mtl_i.xlv_Depth.y * 0.5 + 0.5;
    _mtl_o._glesFragData_0 = half4(float4 (depth));
  return _mtl_o;
}
"
                }
            }
        }
    }
    Fallback Off
}
