// The post-run map's ground: its texture repeated _Repeat times across the
// plane and shifted by _Offset (x and y, the scrolling plane's offset that
// follows the map camera), so that the ground stays put in the map while the
// plane rides with the camera; each vertex's red lightens the ground a touch
// (the plane's random vertex colours), unlit.
Shader "Game/MapGround" {
    Properties {
        _MainTex ("Ground", 2D) = "white" {}
        _Offset ("Offset (x, y)", Color) = (0, 0, 0, 0)
        _Repeat ("Repeats across the plane", Float) = 12
    }
    SubShader {
        Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
        Lighting Off Fog { Mode Off }
        Pass {
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying mediump vec2 xlv_TEXCOORD0;
varying lowp float xlv_SHADE;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    xlv_SHADE = 0.94 + 0.06 * _glesColor.r;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _Offset;
uniform highp float _Repeat;
varying mediump vec2 xlv_TEXCOORD0;
varying lowp float xlv_SHADE;
void main ()
{
    highp vec2 uv = (xlv_TEXCOORD0 + _Offset.xy) * _Repeat;
    lowp vec4 ground = texture2D (_MainTex, fract (uv));
    gl_FragColor = vec4 (ground.rgb * xlv_SHADE, 1.0);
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
out mediump vec2 xlv_TEXCOORD0;
out lowp float xlv_SHADE;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    xlv_SHADE = 0.94 + 0.06 * _glesColor.r;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _Offset;
uniform highp float _Repeat;
in mediump vec2 xlv_TEXCOORD0;
in lowp float xlv_SHADE;
out lowp vec4 _glesFragColor;
void main ()
{
    highp vec2 uv = (xlv_TEXCOORD0 + _Offset.xy) * _Repeat;
    lowp vec4 ground = texture (_MainTex, fract (uv));
    _glesFragColor = vec4 (ground.rgb * xlv_SHADE, 1.0);
}
#endif
"
                }
            }
        }
    }
}
