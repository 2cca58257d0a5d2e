/*
 * Compiles both shaders and links them, asking GL for the status after each step and deleting what
 * was made when one fails. A GL context must be current, and the caller owns the program returned.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

namespace engine {
namespace {

GLuint compileShader(GLenum type, const std::string& src, const char* name, std::string* log) {
  GLuint s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[4096];
    GLsizei n = 0;
    // A message longer than the buffer is cut; n is the length written, without the terminator.
    glGetShaderInfoLog(s, sizeof buf, &n, buf);
    if (log)
      *log += std::string(name) + (type == GL_VERTEX_SHADER ? " vertex shader: " : " fragment shader: ") + std::string(buf, n) + "\n";
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

unsigned buildGlProgram(const char* name, const std::string& vertexSource, const std::string& fragmentSource, std::string* log) {
  // Both shaders are compiled before either is checked, so the log gets the errors of both.
  GLuint vs = compileShader(GL_VERTEX_SHADER, vertexSource, name, log);
  GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource, name, log);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glLinkProgram(prog);
  // GL only marks attached shaders for deletion; they go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[4096];
    GLsizei n = 0;
    glGetProgramInfoLog(prog, sizeof buf, &n, buf);
    if (log) *log += std::string(name) + " program: " + std::string(buf, n) + "\n";
    glDeleteProgram(prog);
    return 0;
  }
  return prog;
}

}  // namespace engine
