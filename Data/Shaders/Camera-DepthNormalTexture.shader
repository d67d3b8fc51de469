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
            }
        }
    }
    Fallback Off
}
