// Detail meshes: the atlas texel times the instance colour, lit by the
// main directional light through the instance's rotated normals.
Shader "Hidden/TerrainEngine/Details/Vertexlit" {
    Properties {
        _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
        _Cutoff ("Alpha cutoff", Range(0, 1)) = 0.5
    }
    SubShader {
        Tags { "Queue" = "Geometry+200" "RenderType" = "Opaque" }
        Pass {
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 glstate_lightmodel_ambient;
uniform highp vec4 _CameraPosition;
uniform highp vec4 _WaveAndDistance;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    highp vec3 normal = normalize (mat3 (_Object2World) * _glesNormal);
    lowp float lambert = max (0.0, dot (normal, normalize (_WorldSpaceLightPos0.xyz)));
    highp vec3 offset = _glesVertex.xyz - _CameraPosition.xyz;
    lowp float fade = clamp (2.0 * (_WaveAndDistance.w - dot (offset, offset)) * _CameraPosition.w, 0.0, 1.0);
    xlv_COLOR = vec4 (_glesColor.rgb * (glstate_lightmodel_ambient.rgb * 2.0 + _LightColor0.rgb * lambert), fade);
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp float _Cutoff;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    lowp vec4 texel = texture2D (_MainTex, xlv_TEXCOORD0);
    if (texel.a * xlv_COLOR.a < _Cutoff) discard;
    gl_FragColor = vec4 (texel.rgb * xlv_COLOR.rgb, 1.0);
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
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 glstate_lightmodel_ambient;
uniform highp vec4 _CameraPosition;
uniform highp vec4 _WaveAndDistance;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
void main ()
{
    highp vec3 normal = normalize (mat3 (_Object2World) * _glesNormal);
    lowp float lambert = max (0.0, dot (normal, normalize (_WorldSpaceLightPos0.xyz)));
    highp vec3 offset = _glesVertex.xyz - _CameraPosition.xyz;
    lowp float fade = clamp (2.0 * (_WaveAndDistance.w - dot (offset, offset)) * _CameraPosition.w, 0.0, 1.0);
    xlv_COLOR = vec4 (_glesColor.rgb * (glstate_lightmodel_ambient.rgb * 2.0 + _LightColor0.rgb * lambert), fade);
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp float _Cutoff;
in lowp vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
out lowp vec4 _glesFragColor;
void main ()
{
    lowp vec4 texel = texture (_MainTex, xlv_TEXCOORD0);
    if (texel.a * xlv_COLOR.a < _Cutoff) discard;
    _glesFragColor = vec4 (texel.rgb * xlv_COLOR.rgb, 1.0);
}
#endif
"
                }
            }
        }
    }
}
