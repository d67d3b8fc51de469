// The characters' diffuse: a texture times a colour, lit per vertex by the
// ambient light and the main directional light, as the default diffuse
// lights the world, with one addition: a side turned towards the camera is
// lit by the main light at least _Fill times as strongly as a side turned
// to the light itself. The run films the hero from behind with the light
// over his back, so there the main light wins and he looks as the world's
// diffuse would draw him; a shot that turns round him (a spring's flight,
// the death shot) sees sides the light never reaches, which the fill
// keeps lit in the light's own colour instead of leaving them to the
// ambient term alone (almost black under the run's dim ambient). Devices
// without its programs light it fixed-function (vertex-lit), without fill.
Shader "Game/Character" {
    Properties {
        _Color ("Main Color", Color) = (1, 1, 1, 1)
        _MainTex ("Base (RGB)", 2D) = "white" {}
        _Fill ("Fill from the camera", Range (0, 1)) = 0.55
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        LOD 200
        Pass {
            Name "FORWARD"
            Tags { "LightMode" = "ForwardBase" }
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceCameraPos;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 glstate_lightmodel_ambient;
uniform lowp vec4 _Color;
uniform lowp float _Fill;
uniform highp vec4 _MainTex_ST;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 worldNormal = normalize (mat3 (_Object2World) * _glesNormal);
    highp vec3 toCamera = normalize (_WorldSpaceCameraPos.xyz - (_Object2World * _glesVertex).xyz);
    lowp float lambert = max (0.0, dot (worldNormal, normalize (_WorldSpaceLightPos0.xyz)));
    lowp float facing = max (0.0, dot (worldNormal, toCamera));
    lowp vec3 light = glstate_lightmodel_ambient.rgb * 2.0 + _LightColor0.rgb * (max (lambert, _Fill * facing) * 2.0);
    xlv_COLOR = vec4 (_Color.rgb * light, _Color.a);
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
    lowp vec4 albedo = texture2D (_MainTex, xlv_TEXCOORD0);
    gl_FragColor = vec4 (albedo.rgb * xlv_COLOR.rgb, albedo.a * xlv_COLOR.a);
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
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceCameraPos;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 glstate_lightmodel_ambient;
uniform lowp vec4 _Color;
uniform lowp float _Fill;
uniform highp vec4 _MainTex_ST;
out lowp vec4 xlv_COLOR;
out mediump vec2 xlv_TEXCOORD0;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 worldNormal = normalize (mat3 (_Object2World) * _glesNormal);
    highp vec3 toCamera = normalize (_WorldSpaceCameraPos.xyz - (_Object2World * _glesVertex).xyz);
    lowp float lambert = max (0.0, dot (worldNormal, normalize (_WorldSpaceLightPos0.xyz)));
    lowp float facing = max (0.0, dot (worldNormal, toCamera));
    lowp vec3 light = glstate_lightmodel_ambient.rgb * 2.0 + _LightColor0.rgb * (max (lambert, _Fill * facing) * 2.0);
    xlv_COLOR = vec4 (_Color.rgb * light, _Color.a);
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
in lowp vec4 xlv_COLOR;
in mediump vec2 xlv_TEXCOORD0;
out lowp vec4 _glesFragColor;
void main ()
{
    lowp vec4 albedo = texture (_MainTex, xlv_TEXCOORD0);
    _glesFragColor = vec4 (albedo.rgb * xlv_COLOR.rgb, albedo.a * xlv_COLOR.a);
}
#endif
"
                }
            }
        }
    }
    // Vertex-lit: the device's fixed-function lighting with the material
    // colour, then the texture.
    SubShader {
        Tags { "RenderType" = "Opaque" }
        LOD 100
        Pass {
            Tags { "LightMode" = "Vertex" }
            Material {
                Diffuse [_Color]
                Ambient [_Color]
            }
            Lighting On
            SetTexture [_MainTex] {
                combine texture * primary Double, texture * primary
            }
        }
    }
}
