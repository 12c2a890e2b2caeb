#pragma once

namespace engine::shaders {

// GLSL ES 1.00 sources of the built-in programs. Positions come as 2 or 3 floats (the rest default to 0 and 1).
inline constexpr const char* kVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying vec4 v_color;
varying vec2 v_texCoord;
void main()
{
    gl_Position = u_mvp * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

inline constexpr const char* kTextureColorFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

inline constexpr const char* kColorFragment = R"(
precision mediump float;
varying vec4 v_color;
void main()
{
    gl_FragColor = v_color;
}
)";

} // namespace engine::shaders
