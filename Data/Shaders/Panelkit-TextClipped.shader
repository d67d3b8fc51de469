// Panel labels of a clipping panel: the vertex colour, its alpha times the
// font texture's alpha, alpha blended, both faces, no depth written.
// Fragments outside "_ClipRect" (xMin, yMin, xMax, yMax in the mesh's own
// space, the panel's) are discarded.
Shader "Panelkit/Unlit Text Clipped" {
    Properties {
        _MainTex ("Font Texture", 2D) = "white" {}
        _ClipRect ("Clip Rectangle", Vector) = (-100000, -100000, 100000, 100000)
    }
    SubShader {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
        Lighting Off Cull Off ZWrite Off Fog { Mode Off }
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
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_POSITION;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_COLOR = _glesColor;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    xlv_POSITION = _glesVertex.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _ClipRect;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_POSITION;
void main ()
{
    if (xlv_POSITION.x < _ClipRect.x || xlv_POSITION.y < _ClipRect.y ||
        xlv_POSITION.x > _ClipRect.z || xlv_POSITION.y > _ClipRect.w)
        discard;
    gl_FragColor = vec4(xlv_COLOR.rgb, xlv_COLOR.a * texture2D (_MainTex, xlv_TEXCOORD0).a);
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
out lowp vec4 xlv_COLOR;
out mediump vec2 xlv_TEXCOORD0;
out highp vec2 xlv_POSITION;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_COLOR = _glesColor;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    xlv_POSITION = _glesVertex.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _ClipRect;
in lowp vec4 xlv_COLOR;
in mediump vec2 xlv_TEXCOORD0;
in highp vec2 xlv_POSITION;
out lowp vec4 _glesFragColor;
void main ()
{
    if (xlv_POSITION.x < _ClipRect.x || xlv_POSITION.y < _ClipRect.y ||
        xlv_POSITION.x > _ClipRect.z || xlv_POSITION.y > _ClipRect.w)
        discard;
    _glesFragColor = vec4(xlv_COLOR.rgb, xlv_COLOR.a * texture (_MainTex, xlv_TEXCOORD0).a);
}
#endif
"
                }
            }
        }
    }
    // Fixed function, unclipped: the vertex colour, its alpha times the texture's.
    SubShader {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
        Lighting Off Cull Off ZWrite Off Fog { Mode Off }
        Blend SrcAlpha OneMinusSrcAlpha
        Pass {
            BindChannels {
                Bind "Vertex", vertex
                Bind "Color", color
                Bind "TexCoord", texcoord
            }
            SetTexture [_MainTex] {
                combine primary, texture * primary
            }
        }
    }
}
