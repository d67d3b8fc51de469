// The camera's depth-normals texture from the deferred normals buffer: the
// view-space normal in red and green (stereographic), the depth in blue and
// alpha (two bytes).
Shader "Hidden/Internal-CombineDepthNormals" {
    SubShader {
        Pass {
            ZTest Always Cull Off ZWrite Off Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 xlv_UV;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_UV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 orvan_MatrixV;
varying highp vec2 xlv_UV;
void main ()
{
    highp vec4 stored = texture2D (_CameraNormalsTexture, xlv_UV);
    highp vec3 normal = (orvan_MatrixV * vec4 (normalize (stored.xyz * 2.0 - 1.0), 0.0)).xyz;
    highp vec2 encoded = normal.xy / (1.0 + max (normal.z, -0.999)) * 0.5 + 0.5;
    highp vec2 depth = fract (vec2 (1.0, 255.0) * stored.w);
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
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 xlv_UV;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_UV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 orvan_MatrixV;
in highp vec2 xlv_UV;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec4 stored = texture (_CameraNormalsTexture, xlv_UV);
    highp vec3 normal = (orvan_MatrixV * vec4 (normalize (stored.xyz * 2.0 - 1.0), 0.0)).xyz;
    highp vec2 encoded = normal.xy / (1.0 + max (normal.z, -0.999)) * 0.5 + 0.5;
    highp vec2 depth = fract (vec2 (1.0, 255.0) * stored.w);
    depth.x -= depth.y / 255.0;
    _glesFragColor = vec4 (encoded, depth);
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
  float2 xlv_UV;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
    _mtl_o.xlv_UV = _mtl_i._glesMultiTexCoord0.xy;
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "metal " {
                    ConstBuffer "$Globals" 64
                    Matrix 0 [orvan_MatrixV]
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 xlv_UV;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 orvan_MatrixV;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _CameraNormalsTexture [[texture(0)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
    float4 stored = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture,  _mtl_i.xlv_UV);
    float3 normal = (_mtl_u.orvan_MatrixV * float4 (normalize (stored.xyz * 2.0 - 1.0), 0.0)).xyz;
    float2 encoded = normal.xy / (1.0 + max (normal.z, -0.999)) * 0.5 + 0.5;
    float2 depth = fract (float2 (1.0, 255.0) * stored.w);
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
