// Screen-space shadows of the main directional light: the shadow map
// compared at each pixel's world position (from the normals buffer's depth);
// red the shadow term, green the depth.
Shader "Hidden/Internal-PrePassCollectShadows" {
    SubShader {
        Pass {
            ZTest Always Cull Off ZWrite Off Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec3 xlv_RAY;
varying highp vec2 xlv_UV;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_RAY = _glesNormal;
    xlv_UV = _glesVertex.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _ShadowMapTexture;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
varying highp vec3 xlv_RAY;
varying highp vec2 xlv_UV;
void main ()
{
    highp float depth = texture2D (_CameraNormalsTexture, xlv_UV).w;
    highp vec3 viewPosition = xlv_RAY * depth;
    highp vec4 world = _CameraToWorld * vec4 (viewPosition, 1.0);
    highp vec4 shadow = _World2Shadow * world;
    highp float stored = texture2D (_ShadowMapTexture, shadow.xy).r;
    highp float lit = stored < shadow.z ? _LightShadowData.x : 1.0;
    gl_FragColor = vec4 (lit, depth, 1.0, 1.0);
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
out highp vec3 xlv_RAY;
out highp vec2 xlv_UV;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_RAY = _glesNormal;
    xlv_UV = _glesVertex.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _ShadowMapTexture;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
in highp vec3 xlv_RAY;
in highp vec2 xlv_UV;
out lowp vec4 _glesFragColor;
void main ()
{
    highp float depth = texture (_CameraNormalsTexture, xlv_UV).w;
    highp vec3 viewPosition = xlv_RAY * depth;
    highp vec4 world = _CameraToWorld * vec4 (viewPosition, 1.0);
    highp vec4 shadow = _World2Shadow * world;
    highp float stored = texture (_ShadowMapTexture, shadow.xy).r;
    highp float lit = stored < shadow.z ? _LightShadowData.x : 1.0;
    _glesFragColor = vec4 (lit, depth, 1.0, 1.0);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
