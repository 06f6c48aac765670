// A compiled and linked GLSL program with its uniform lookups.
#include "app/render/Shader.h"

#include <string>

#include "engine/services/Log.h"

namespace dc {

namespace {

// Compiles a vertex and a fragment source behind a dialect header, links them into one GL program
// and remembers uniform locations by name. Compile() logs a failure and returns 0, which Build()
// turns into false. The calls need a current GL context, the destructor's included when a program
// was built.
const char* kDesktopHeader = "#version 330 core\n";
// ES has no default precision for floats in fragment shaders nor for shadow samplers.
const char* kEsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n"
    "precision mediump sampler2DShadow;\n";

GLuint Compile(const char* name, GLenum kind, const char* source, ShaderDialect dialect) {
  GLuint s = glCreateShader(kind);
  // GLSL wants #version ahead of all other code, so the header is the first of the two strings GL
  // joins.
  const char* parts[] = {dialect == ShaderDialect::Es300 ? kEsHeader : kDesktopHeader, source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    LogError(std::string("shader ") + name +
             (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
             " does not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                          ShaderDialect dialect) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource, dialect);
  // Compiled even if the vertex stage failed, so one attempt logs the errors of both.
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource, dialect);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // An attached shader is only marked here; GL frees it along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    LogError(std::string("shader ") + name + " does not link: " + log);
    glDeleteProgram(p);
    return false;
  }
  // Reached only after a good link: a failed rebuild keeps the old program and its locations.
  if (program_) glDeleteProgram(program_);
  program_ = p;
  uniforms_.clear();
  return true;
}

GLint ShaderProgram::Uniform(const char* name) const {
  for (const auto& [n, at] : uniforms_)
    if (n == name) return at;
  const GLint at = glGetUniformLocation(program_, name);
  // A -1 is stored too, so an absent uniform is not asked for again.
  uniforms_.emplace_back(name, at);
  return at;
}

}  // namespace dc
