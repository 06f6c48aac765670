// Vectors, quaternions and matrices (+Y up, +Z forward), and the math helpers.
#include "engine/math/Math.h"

namespace dc {

// Implements the rotation and matrix operations that are too long for the header. Rotations are
// built from directions, read back as Euler angles, compared and blended; RotateTowards() measures
// with Angle() and then steps with Slerp(). Matrices are column-major, so element (row, c) sits at
// m[c * 4 + row], and they multiply column vectors. LookAt() chains LookRotation(), TRS() and
// Inverse(). A forward vector too short to normalize and a singular matrix both yield identity
// instead of NaN.
Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() < 1e-12f) return Quat{};
  Vec3 r = Cross(up, f).Normalized();
  if (r.SqrLength() < 1e-12f) r = Cross(Vec3::Forward(), f).Normalized();  // up parallel to f
  // Reached when f lies along the Z axis and up gave no usable right either; +X is then
  // perpendicular to f.
  if (r.SqrLength() < 1e-12f) r = Vec3::Right();
  // f and r are perpendicular unit vectors, so u already has length 1.
  Vec3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch solves first for a component that is large enough to divide by, since s is four
  // times that component. For a half turn about Y the diagonal is -1, 1, -1 and the trace is -1,
  // so the m11 branch runs with s = 4 and gives y = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Y * X * Z: pitch from the forward axis' height, yaw from its ground heading,
  // roll from where the right axis went.
  Quat q = Normalized();
  Vec3 f = q * Vec3::Forward();
  // A positive pitch tips forward downward, hence the minus sign. The clamp keeps rounding just
  // past 1 from making asin return NaN.
  float pitch = std::asin(Clamp(-f.y, -1.0f, 1.0f));
  float yaw, roll;
  // Within about 0.8 degrees of vertical, f.x and f.z are too small to give a stable heading.
  if (std::fabs(f.y) < 0.9999f) {
    yaw = std::atan2(f.x, f.z);
    Quat noRoll =
        AngleAxis(yaw * kRad2Deg, Vec3::Up()) * AngleAxis(pitch * kRad2Deg, Vec3::Right());
    Vec3 r0 = noRoll * Vec3::Right();
    Vec3 u0 = noRoll * Vec3::Up();
    Vec3 r = q * Vec3::Right();
    // Roll is the angle of the actual right axis, measured in the plane of the right and up axes
    // that yaw and pitch alone would give.
    roll = std::atan2(Dot(r, u0), Dot(r, r0));
  } else {
    // Looking straight up or down: fold all heading into yaw.
    Vec3 r = q * Vec3::Right();
    yaw = std::atan2(-r.z, r.x);
    roll = 0;
  }
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    // Rounding can leave a tiny negative angle: -0.0001 would wrap to 359.9999, and this makes it
    // 0.
    if (deg >= 359.9995f) deg = 0;
    return deg;
  };
  return {wrap(pitch * kRad2Deg), wrap(yaw * kRad2Deg), wrap(roll * kRad2Deg)};
}

float Angle(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped. The dot is the
  // cosine of half the angle: for 90 degrees it is 0.707, whose acos is 45 degrees, doubled below.
  float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
  return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quat Slerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  float d = Dot(a, b);
  // Negating b keeps its rotation but makes the blend take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(th) approaches zero and the division below loses precision, so
  // a normalized linear blend is used.
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
           a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float th = std::acos(d), s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  // The second test avoids dividing by an angle near zero. Otherwise the step is a fraction of the
  // whole: 30 of 90 degrees is t = 1/3.
  if (angle <= maxDegrees || angle < 1e-4f) return to.Normalized();
  return Slerp(from, to, maxDegrees / angle);
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
  // The columns are the scaled axes after rotation, so a point is scaled first, then rotated, then
  // moved by t.
  Vec3 cx = r * Vec3{s.x, 0, 0}, cy = r * Vec3{0, s.y, 0}, cz = r * Vec3{0, 0, s.z};
  Mat4 o;
  o.m[0] = cx.x, o.m[1] = cx.y, o.m[2] = cx.z, o.m[3] = 0;
  o.m[4] = cy.x, o.m[5] = cy.y, o.m[6] = cy.z, o.m[7] = 0;
  o.m[8] = cz.x, o.m[9] = cz.y, o.m[10] = cz.z, o.m[11] = 0;
  o.m[12] = t.x, o.m[13] = t.y, o.m[14] = t.z, o.m[15] = 1;
  return o;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
  float f = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  Mat4 o;
  for (float& v : o.m) v = 0;
  // Our view space looks down +Z, so the depth row is not negated.
  o.m[0] = f / aspect;
  o.m[5] = f;
  // Together with m[14] this maps zNear to -1 and zFar to 1 after the divide by w. With planes 1
  // and 3 the terms are 2 and -3, so z = 1 gives -1 / 1 and z = 3 gives 3 / 3. The planes must
  // differ and aspect must not be zero.
  o.m[10] = (zFar + zNear) / (zFar - zNear);
  o.m[11] = 1;
  o.m[14] = -2 * zFar * zNear / (zFar - zNear);
  return o;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
  Quat r = Quat::LookRotation(target - eye, up);
  // TRS() places the camera in the world; its inverse takes world points into view space.
  return TRS(eye, r, Vec3::One()).Inverse();
}

// The product applies o first and this matrix second.
Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = s;
    }
  return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
  float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
  float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
  float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
  float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  // Only projective matrices need the divide. When w is almost zero the undivided coordinates are
  // returned.
  if (std::fabs(w) > 1e-9f && w != 1.0f) return {x / w, y / w, z / w};
  return {x, y, z};
}

Mat4 Mat4::Inverse() const {
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands the determinant from cofactors already held in inv, so they must be filled in first.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // r is still identity here, so a singular matrix is indistinguishable from one whose inverse is
  // identity. Very small scales count too: 0.00005 on all axes gives a determinant of about
  // 1.25e-13.
  if (std::fabs(det) < 1e-12f) return r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

}  // namespace dc
