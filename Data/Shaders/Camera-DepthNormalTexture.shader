// The camera's depth-normals texture: the view-space normal in red and
// green (stereographic), the linear depth over the far plane in blue and
// alpha (two bytes).
Shader "Hidden/Camera-DepthNormalTexture" {
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Pass {
            Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
varying highp vec4 xlv_NormalDepth;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_NormalDepth.xyz = (glstate_matrix_invtrans_modelview0 * vec4 (_glesNormal, 0.0)).xyz;
    xlv_NormalDepth.w = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
varying highp vec4 xlv_NormalDepth;
void main ()
{
    highp vec3 normal = normalize (xlv_NormalDepth.xyz);
    highp vec2 encoded = normal.xy / (1.0 + max (normal.z, -0.999)) * 0.5 + 0.5;
    highp vec2 depth = fract (vec2 (1.0, 255.0) * clamp (xlv_NormalDepth.w, 0.0, 0.9999));
    depth.x -= depth.y / 255.0;
    gl_FragColor = vec4 (encoded, depth);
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
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
out highp vec4 xlv_NormalDepth;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_NormalDepth.xyz = (glstate_matrix_invtrans_modelview0 * vec4 (_glesNormal, 0.0)).xyz;
    xlv_NormalDepth.w = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
in highp vec4 xlv_NormalDepth;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec3 normal = normalize (xlv_NormalDepth.xyz);
    highp vec2 encoded = normal.xy / (1.0 + max (normal.z, -0.999)) * 0.5 + 0.5;
    highp vec2 depth = fract (vec2 (1.0, 255.0) * clamp (xlv_NormalDepth.w, 0.0, 0.9999));
    depth.x -= depth.y / 255.0;
    _glesFragColor = vec4 (encoded, depth);
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 208
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Matrix 128 [glstate_matrix_invtrans_modelview0]
                    Vector 192 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_NormalDepth;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float4x4 glstate_matrix_invtrans_modelview0;
  float4 _ProjectionParams;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    _mtl_o.xlv_NormalDepth.xyz = (_mtl_u.glstate_matrix_invtrans_modelview0 * float4 (_mtl_i._glesNormal, 0.0)).xyz;
    _mtl_o.xlv_NormalDepth.w = -(_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).z * _mtl_u._ProjectionParams.w;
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
  float4 xlv_NormalDepth;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float3 normal = normalize (_mtl_i.xlv_NormalDepth.xyz);
    float2 encoded = normal.xy / (1.0 + max (normal.z, -0.999)) * 0.5 + 0.5;
    float2 depth = fract (float2 (1.0, 255.0) * clamp (_mtl_i.xlv_NormalDepth.w, 0.0, 0.9999));
    depth.x -= depth.y / 255.0;
    _mtl_o._glesFragData_0 = half4(float4 (encoded, depth));
  return _mtl_o;
}
"
                }
            }
        }
    }
    Fallback Off
}
