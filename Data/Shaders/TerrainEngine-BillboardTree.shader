// Far terrain trees: every corner of a quad stands at the tree's root
// and is moved out along the imposter camera's right and up axes by its
// offsets; the quad shows the prototype's cell of the imposter atlas,
// tinted by the vertex colour and cut where the atlas is empty.
Shader "Hidden/TerrainEngine/BillboardTree" {
    Properties {
        _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
    }
    SubShader {
        Tags { "Queue" = "Transparent-100" "RenderType" = "TreeBillboard" }
        Pass {
            Cull Off
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _TreeBillboardCameraRight;
uniform highp vec4 _TreeBillboardCameraUp;
uniform highp vec4 _TreeBillboardCameraFront;
uniform highp vec4 _TreeBillboardCameraPos;
uniform highp vec4 _TreeBillboardDistances;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec3 offset = vertex.xyz - _TreeBillboardCameraPos.xyz;
    lowp float inside = step (dot (offset.xz, offset.xz), _TreeBillboardDistances.x);
    vertex.xyz += _TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x;
    vertex.xyz += _TreeBillboardCameraUp.xyz * mix (_glesMultiTexCoord1.y, _glesMultiTexCoord0.y, _TreeBillboardCameraUp.w);
    xlv_COLOR = vec4 (_glesColor.rgb, inside);
    xlv_TEXCOORD0 = vec2 (_glesMultiTexCoord0.x, step (0.0, _glesMultiTexCoord0.y));
    gl_Position = glstate_matrix_mvp * vertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    lowp vec4 texel = texture2D (_MainTex, xlv_TEXCOORD0);
    if (texel.a * xlv_COLOR.a < 0.5) discard;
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
in vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _TreeBillboardCameraRight;
uniform highp vec4 _TreeBillboardCameraUp;
uniform highp vec4 _TreeBillboardCameraFront;
uniform highp vec4 _TreeBillboardCameraPos;
uniform highp vec4 _TreeBillboardDistances;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
void main ()
{
    highp vec4 vertex = _glesVertex;
    highp vec3 offset = vertex.xyz - _TreeBillboardCameraPos.xyz;
    lowp float inside = step (dot (offset.xz, offset.xz), _TreeBillboardDistances.x);
    vertex.xyz += _TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x;
    vertex.xyz += _TreeBillboardCameraUp.xyz * mix (_glesMultiTexCoord1.y, _glesMultiTexCoord0.y, _TreeBillboardCameraUp.w);
    xlv_COLOR = vec4 (_glesColor.rgb, inside);
    xlv_TEXCOORD0 = vec2 (_glesMultiTexCoord0.x, step (0.0, _glesMultiTexCoord0.y));
    gl_Position = glstate_matrix_mvp * vertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
in lowp vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
out lowp vec4 _glesFragColor;
void main ()
{
    lowp vec4 texel = texture (_MainTex, xlv_TEXCOORD0);
    if (texel.a * xlv_COLOR.a < 0.5) discard;
    _glesFragColor = vec4 (texel.rgb * xlv_COLOR.rgb, 1.0);
}
#endif
"
                }
            }
        }
    }
}
