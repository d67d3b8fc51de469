// The terrain's further splat passes: four more layers each, weighted by
// their own "_Control" and added onto the first pass.
Shader "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass" {
    Properties {
        _Control ("Control (RGBA)", 2D) = "red" {}
        _Splat3 ("Layer 3 (A)", 2D) = "white" {}
        _Splat2 ("Layer 2 (B)", 2D) = "white" {}
        _Splat1 ("Layer 1 (G)", 2D) = "white" {}
        _Splat0 ("Layer 0 (R)", 2D) = "white" {}
        _MainTex ("BaseMap (RGB)", 2D) = "white" {}
        _Color ("Main Color", Color) = (1, 1, 1, 1)
    }
    SubShader {
        Tags { "SplatCount" = "4" "Queue" = "Geometry-99" "RenderType" = "Opaque" }
        Pass {
            Name "FORWARD"
            Tags { "LightMode" = "ForwardBase" }
            ZWrite Off
            Blend One One
            Program "vp" {
                SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 glstate_lightmodel_ambient;
uniform highp vec4 _Splat0_ST;
uniform highp vec4 _Splat1_ST;
uniform highp vec4 _Splat2_ST;
uniform highp vec4 _Splat3_ST;
varying lowp vec3 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec4 xlv_TEXCOORD1;
varying highp vec4 xlv_TEXCOORD2;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 worldNormal = normalize (mat3 (_Object2World) * _glesNormal);
    lowp float lambert = max (0.0, dot (worldNormal, normalize (_WorldSpaceLightPos0.xyz)));
    xlv_COLOR = glstate_lightmodel_ambient.rgb * 2.0 + _LightColor0.rgb * (lambert * 2.0);
    highp vec2 uv = _glesMultiTexCoord0.xy;
    xlv_TEXCOORD0 = uv;
    xlv_TEXCOORD1 = vec4 (uv * _Splat0_ST.xy + _Splat0_ST.zw, uv * _Splat1_ST.xy + _Splat1_ST.zw);
    xlv_TEXCOORD2 = vec4 (uv * _Splat2_ST.xy + _Splat2_ST.zw, uv * _Splat3_ST.xy + _Splat3_ST.zw);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
varying lowp vec3 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec4 xlv_TEXCOORD1;
varying highp vec4 xlv_TEXCOORD2;
void main ()
{
    lowp vec4 control = texture2D (_Control, xlv_TEXCOORD0);
    lowp vec3 albedo = control.r * texture2D (_Splat0, xlv_TEXCOORD1.xy).rgb;
    albedo += control.g * texture2D (_Splat1, xlv_TEXCOORD1.zw).rgb;
    albedo += control.b * texture2D (_Splat2, xlv_TEXCOORD2.xy).rgb;
    albedo += control.a * texture2D (_Splat3, xlv_TEXCOORD2.zw).rgb;
    gl_FragColor = vec4 (albedo * xlv_COLOR, 0.0);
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
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 glstate_lightmodel_ambient;
uniform highp vec4 _Splat0_ST;
uniform highp vec4 _Splat1_ST;
uniform highp vec4 _Splat2_ST;
uniform highp vec4 _Splat3_ST;
out lowp vec3 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
out highp vec4 xlv_TEXCOORD1;
out highp vec4 xlv_TEXCOORD2;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 worldNormal = normalize (mat3 (_Object2World) * _glesNormal);
    lowp float lambert = max (0.0, dot (worldNormal, normalize (_WorldSpaceLightPos0.xyz)));
    xlv_COLOR = glstate_lightmodel_ambient.rgb * 2.0 + _LightColor0.rgb * (lambert * 2.0);
    highp vec2 uv = _glesMultiTexCoord0.xy;
    xlv_TEXCOORD0 = uv;
    xlv_TEXCOORD1 = vec4 (uv * _Splat0_ST.xy + _Splat0_ST.zw, uv * _Splat1_ST.xy + _Splat1_ST.zw);
    xlv_TEXCOORD2 = vec4 (uv * _Splat2_ST.xy + _Splat2_ST.zw, uv * _Splat3_ST.xy + _Splat3_ST.zw);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
in lowp vec3 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
in highp vec4 xlv_TEXCOORD1;
in highp vec4 xlv_TEXCOORD2;
out lowp vec4 _glesFragColor;
void main ()
{
    lowp vec4 control = texture (_Control, xlv_TEXCOORD0);
    lowp vec3 albedo = control.r * texture (_Splat0, xlv_TEXCOORD1.xy).rgb;
    albedo += control.g * texture (_Splat1, xlv_TEXCOORD1.zw).rgb;
    albedo += control.b * texture (_Splat2, xlv_TEXCOORD2.xy).rgb;
    albedo += control.a * texture (_Splat3, xlv_TEXCOORD2.zw).rgb;
    _glesFragColor = vec4 (albedo * xlv_COLOR, 0.0);
}
#endif
"
                }
            }
        }
    }
}
