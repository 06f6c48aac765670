// A compiled and linked GLSL program with its uniform lookups.
#pragma once

#include <string>

#include "app/render/Gl.h"

namespace dc {

/// Which GLSL a program is built for: desktop OpenGL 3.3 core or OpenGL ES 3.0 (phones).
enum class ShaderDialect { Desktop330, Es300 };

/// The dialect the current context compiles: Es300 on an OpenGL ES or WebGL 2 context.
inline ShaderDialect ContextShaderDialect() {
  return GlContextIsEs() ? ShaderDialect::Es300 : ShaderDialect::Desktop330;
}

/// One linked GLSL program. Sources are written in the subset GLSL 3.30 core and GLSL ES 3.00
/// share; Build() puts the right version line (and ES precisions) in front.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  /// Compiles and links for `dialect`; false (with the driver's log in the engine log) on
  /// failure.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource,
             ShaderDialect dialect);
  /// Makes the program current.
  void Use() const { glUseProgram(program_); }
  /// The uniform's location, or -1 when the program has none by that name (set calls ignore -1).
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
  /// The GL program, 0 until a Build succeeded.
  GLuint Id() const { return program_; }

 private:
  GLuint program_ = 0;
};

}  // namespace dc
