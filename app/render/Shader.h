// A compiled and linked GLSL program with its uniform lookups.
#pragma once

#include <string>
#include <utility>
#include <vector>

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
  /// The uniform's location, or -1 when the program has none by that name (set calls ignore -1);
  /// asked of the driver once per name and program.
  GLint Uniform(const char* name) const;
  /// The GL program, 0 until a Build succeeded.
  GLuint Id() const { return program_; }

 private:
  GLuint program_ = 0;
  // Locations found so far; a program has a dozen uniforms, so a list beats a map.
  mutable std::vector<std::pair<std::string, GLint>> uniforms_;
};

}  // namespace dc
