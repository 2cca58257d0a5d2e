// GlShaders: the renderer's GLSL, written once for both dialects. Sources carry no version
// line; glslSource() puts "#version 330 core" (desktop) or "#version 300 es" with precision
// statements (phones, tablets, WebGL-like contexts) in front when a program is compiled.
#pragma once
#include <string>

namespace engine::glshaders {

// LitNoPoints is Lit without the point-light loop, for the meshes no point light reaches: a
// software renderer pays for the loop on every pixel even when it runs no turn.
// Cover writes the nearest depth outside a circle, so that nothing behind a scope's black
// mask is shaded.
enum class Program : int { Lit, Depth, Billboard, Present, LitNoPoints, Cover, Count };

const char* vertexBody(Program p);
const char* fragmentBody(Program p);
const char* programName(Program p);
// The source to compile: version line (and ES precisions) plus the body.
std::string glslSource(const char* body, bool es);

}  // namespace engine::glshaders
