/*
 * Copies vectors and quaternions component by component between GLM's types and Bullet's.
 */
#pragma once

// Internal to the physics layer: conversions between GLM and Bullet values.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform {

static_assert(sizeof(btScalar) == sizeof(float), "the physics layer links the single-precision Bullet libraries");

inline btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// GLM's constructor takes w first while Bullet's takes it last, so Bullet's identity (0, 0, 0, 1)
// is passed here as (1, 0, 0, 0).
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace Platform
