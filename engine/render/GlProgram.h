// GlProgram: compiles and links one GLSL program from its vertex and fragment sources, for
// every part of the engine that draws with OpenGL (the world renderer, the UI). On failure
// it returns 0 and appends the driver's messages, prefixed with `name`, to *log.
#pragma once
#include <string>

namespace engine {

unsigned buildGlProgram(const char* name, const std::string& vertexSource, const std::string& fragmentSource, std::string* log);

}  // namespace engine
