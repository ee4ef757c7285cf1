#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Component.h"

namespace Platform {

enum class Space : std::uint8_t { Self, World };

// Conventions of the whole game: y is up, +z is forward, +x is right.
// Euler angles are degrees applied z first, then x, then y (roll, pitch,
// yaw), so a positive yaw turns forward towards right.
glm::quat EulerToQuaternion(const glm::vec3& eulerDegrees);
// Angles in [0, 360), the inverse of EulerToQuaternion.
glm::vec3 QuaternionToEuler(const glm::quat& rotation);

class Transform;

// Hears that a transform's world pose may have changed, the moment its
// ChangeCount grows: a system that follows many transforms learns which
// moved without looking at each of them.
class TransformObserver {
public:
    virtual void WorldPoseMayHaveChanged(Transform& transform) = 0;

protected:
    ~TransformObserver() = default;
};

// Position, rotation and scale of a scene object, relative to its parent.
// Every scene object has exactly one; the hierarchy of scene objects is the
// hierarchy of their transforms. World values are cached and recomputed
// only after something above or at this transform changed.
class Transform final : public Component {
public:
    // Local pose.
    const glm::vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 LocalEulerAngles() const { return QuaternionToEuler(_localRotation); }
    void SetLocalEulerAngles(const glm::vec3& eulerDegrees) { SetLocalRotation(EulerToQuaternion(eulerDegrees)); }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& scale);

    // World pose.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const { return QuaternionToEuler(Rotation()); }
    void SetEulerAngles(const glm::vec3& eulerDegrees) { SetRotation(EulerToQuaternion(eulerDegrees)); }
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    // The world scale as far as a vector can hold it (exact without skew).
    glm::vec3 LossyScale() const;

    const glm::mat4& LocalToWorldMatrix() const;
    // The world matrix is affine (no projection), which halves the work.
    glm::mat4 WorldToLocalMatrix() const { return glm::affineInverse(LocalToWorldMatrix()); }

    // Directions of the object's own axes in world space.
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    void SetForward(const glm::vec3& direction);

    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    // Directions ignore scale and position.
    glm::vec3 TransformDirection(const glm::vec3& localDirection) const { return Rotation() * localDirection; }
    glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const {
        return glm::inverse(Rotation()) * worldDirection;
    }

    void Translate(const glm::vec3& offset, Space relativeTo = Space::Self);
    // Turns by Euler degrees about the object's own axes (Self) or the world's.
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0, 1, 0});

    // Hierarchy.
    Transform* Parent() const { return _parent; }
    // keepWorldPose: the object stays where it is in the world; otherwise
    // its local pose is kept and it moves with the new parent.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform& GetChild(int index) const { return *_children.at(static_cast<std::size_t>(index)); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // The first direct child with this name, or null.
    Transform* Find(std::string_view childName) const;
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

    // Grows when this transform's world pose may have changed (its own or an
    // ancestor's change); lets other systems notice moves cheaply. Changes
    // made while the world pose is already stale are not counted again, so
    // read the pose (Position(), Rotation() ...) when recording the count.
    std::uint64_t ChangeCount() const { return _changeCount; }
    // At most one observer (the physics world keeps it); null for none.
    TransformObserver* Observer() const { return _observer; }
    void SetObserver(TransformObserver* observer) { _observer = observer; }

private:
    friend class SceneObject;
    friend class Runtime;
    Transform() = default;
    void MarkWorldDirty();
    void DetachFromParent();

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool _worldDirty = true;
    std::uint64_t _changeCount = 0;
    TransformObserver* _observer = nullptr;
};

}  // namespace Platform
