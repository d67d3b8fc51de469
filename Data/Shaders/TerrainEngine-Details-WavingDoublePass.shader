// Grass quads of a terrain's detail patches: the atlas texel times the
// instance's dry-to-healthy colour, cut by alpha; the tops sway with the
// waving time and the blades fade out at the detail distance.
Shader "Hidden/TerrainEngine/Details/WavingDoublePass" {
    Properties {
        _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
        _Cutoff ("Alpha cutoff", Range(0, 1)) = 0.5
    }
    SubShader {
        Tags { "Queue" = "Geometry+200" "RenderType" = "Grass" }
        Pass {
            Cull Off
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _CameraPosition;
uniform highp vec4 _WaveAndDistance;
uniform lowp vec4 _WavingTint;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp float phase = _WaveAndDistance.x * 6.2831853 + (vertex.x + vertex.z) * _WaveAndDistance.y;
    vertex.xz += vec2 (sin (phase), cos (phase)) * (_glesColor.a * _WaveAndDistance.z * 0.05);
    highp vec3 offset = vertex.xyz - _CameraPosition.xyz;
    lowp float fade = clamp (2.0 * (_WaveAndDistance.w - dot (offset, offset)) * _CameraPosition.w, 0.0, 1.0);
    lowp vec3 tint = mix (vec3 (1.0), _WavingTint.rgb, _glesColor.a * 0.25);
    xlv_COLOR = vec4 (_glesColor.rgb * tint, fade);
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    gl_Position = glstate_matrix_mvp * vertex;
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
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _CameraPosition;
uniform highp vec4 _WaveAndDistance;
uniform lowp vec4 _WavingTint;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp float phase = _WaveAndDistance.x * 6.2831853 + (vertex.x + vertex.z) * _WaveAndDistance.y;
    vertex.xz += vec2 (sin (phase), cos (phase)) * (_glesColor.a * _WaveAndDistance.z * 0.05);
    highp vec3 offset = vertex.xyz - _CameraPosition.xyz;
    lowp float fade = clamp (2.0 * (_WaveAndDistance.w - dot (offset, offset)) * _CameraPosition.w, 0.0, 1.0);
    lowp vec3 tint = mix (vec3 (1.0), _WavingTint.rgb, _glesColor.a * 0.25);
    xlv_COLOR = vec4 (_glesColor.rgb * tint, fade);
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    gl_Position = glstate_matrix_mvp * vertex;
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
