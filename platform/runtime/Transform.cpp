/*
 * Holds each transform's pose relative to its parent and derives the world pose from it on demand.
 * Setters write local values and mark the subtree dirty; the next read of a world matrix or
 * rotation first brings the ancestors up to date, then caches its own result. World-space setters
 * convert into the parent's space and go through the local ones. Re-parenting also keeps child
 * lists, scene root lists and active flags in step, so its steps depend on their order.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace Platform {

namespace {
// Wraps an angle into 0 up to but not including 360: 725 gives 5 and -90 gives 270. A tiny
// negative such as -0.000001 rounds to exactly 360 when 360 is added, which the last check turns
// into 0.
float NormalizeDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// A parent axis scaled to zero has no inverse, so the result is 0 instead of infinity or NaN.
float SafeDivide(float value, float by) { return by == 0.0f ? 0.0f : value / by; }
}  // namespace

// The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
// QuaternionToEuler relies on this same order.
glm::quat EulerToQuaternion(const glm::vec3& eulerDegrees) {
    const glm::vec3 r = glm::radians(eulerDegrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuaternionToEuler(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; GLM matrices are column-major, so R[row][col] = m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // Both arguments of each atan2 shrink with the cosine of the pitch, so within about 0.06
    // degrees of vertical they are too small to give a steady angle.
    if (std::abs(sinX) < 0.9999995f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis.
        y = std::atan2(-m[0][2], m[0][0]);
        // Yaw takes over the whole turn: pitch 90, yaw 30, roll 10 comes back as pitch 90, yaw 20,
        // roll 0, which is the same rotation.
        z = 0.0f;
    }
    return {NormalizeDegrees(glm::degrees(x)), NormalizeDegrees(glm::degrees(y)), NormalizeDegrees(glm::degrees(z))};
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    _localPosition = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Kept at unit length, which the conversion to a matrix assumes and repeated multiplication
    // would slowly erode.
    _localRotation = glm::normalize(rotation);
    MarkWorldDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    MarkWorldDirty();
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (_worldDirty) {
        // translate · rotate · scale, without the two full matrix products:
        // the rotation's columns scaled, the position as the last column.
        glm::mat4 local = glm::mat4_cast(_localRotation);
        local[0] *= _localScale.x;
        local[1] *= _localScale.y;
        local[2] *= _localScale.z;
        local[3] = glm::vec4(_localPosition, 1.0f);
        if (_parent) {
            _localToWorld = _parent->LocalToWorldMatrix() * local;
            // Rotation is chained separately because the matrix also carries scale, from which a
            // rotation cannot be read directly.
            _worldRotation = glm::normalize(_parent->Rotation() * _localRotation);
        } else {
            _localToWorld = local;
            _worldRotation = _localRotation;
        }
        _worldDirty = false;
    }
    return _localToWorld;
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    // Called only to refresh the cached rotation.
    LocalToWorldMatrix();
    return _worldRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies scales axis by axis and ignores rotation. Under a parent scaled (2, 1, 1), a child
// turned 90 degrees about z still reports x = 2, although its x axis lies along the parent's
// unscaled y.
glm::vec3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

void Transform::SetForward(const glm::vec3& direction) {
    if (glm::length(direction) < 1e-6f) return;
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 up(0, 1, 0);
    // Within about 0.8 degrees of vertical the cross product with world up nearly vanishes, so
    // another reference is used; straight up then gives right = (1, 0, 0).
    if (std::abs(glm::dot(forward, up)) > 0.9999f) up = glm::vec3(0, 0, -1);
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec3 trueUp = glm::cross(forward, right);
    SetRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

void Transform::Translate(const glm::vec3& offset, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    const glm::quat turn = EulerToQuaternion(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * turn);
    else
        SetRotation(turn * Rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::length(axis) < 1e-6f) return;
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // The offset from the point is turned, then the object itself by the same amount: at (0, 0,
    // 1), 90 degrees about y around the origin leads to (1, 0, 0).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldPoint - Position();
    if (glm::length(direction) < 1e-6f) return;
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 up = glm::length(worldUp) < 1e-6f ? glm::vec3(0, 1, 0) : glm::normalize(worldUp);
    // An up vector along the view direction gives no right axis, so SetForward picks its own
    // reference.
    if (std::abs(glm::dot(forward, up)) > 0.9999f) {
        SetForward(forward);
        return;
    }
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    SetRotation(glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward)));
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == _parent) return;
    // A cycle would make walks up the parents endless. The check comes before any change, so a
    // throw leaves the hierarchy as it was.
    if (parent && (parent == this || parent->IsChildOf(*this)))
        throw std::invalid_argument("cannot parent \"" + Name() + "\" under its own subtree");

    // Read before detaching, while the old parent still defines the world pose.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();

    SceneObject& object = GetSceneObject();
    object.GetRuntime().HierarchyChanged();
    // Must precede the new link and any scene move, since it removes the object from the lists of
    // its present parent or scene.
    DetachFromParent();
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        if (Scene* scene = parent->GetSceneObject().GetScene(); scene != object.GetScene())
            object.GetRuntime().MoveToScene(object, *scene);
    } else {
        object.GetScene()->AddRoot(object);
    }

    if (keepWorldPose) {
        if (parent) {
            const glm::vec3 parentScale = parent->LossyScale();
            // With an unrotated parent at (10, 0, 0) of scale 2, a child at world (14, 0, 0) of
            // scale 1 gets local x = 2 and scale 0.5.
            _localPosition = parent->InverseTransformPoint(worldPosition);
            _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRotation);
            _localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                           SafeDivide(worldScale.z, parentScale.z)};
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    // Needed even when the local values are kept, because they now apply to a different parent.
    MarkWorldDirty();
    // Runs last because it can call hooks, which then see the new parent and pose.
    object.RefreshActiveInHierarchy(parent ? parent->GetSceneObject().ActiveInHierarchy() : true);
}

void Transform::DetachFromParent() {
    if (_parent) {
        auto& siblings = _parent->_children;
        std::erase(siblings, this);
        _parent = nullptr;
    } else if (Scene* scene = GetSceneObject().GetScene()) {
        scene->RemoveRoot(GetSceneObject());
    }
}

int Transform::SiblingIndex() const {
    if (_parent) {
        const auto found = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<int>(found - _parent->_children.begin());
    }
    const auto& roots = GetSceneObject().GetScene()->RootObjects();
    const auto found = std::find(roots.begin(), roots.end(), &GetSceneObject());
    return found == roots.end() ? -1 : static_cast<int>(found - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    GetSceneObject().GetRuntime().HierarchyChanged();
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    // Clamped after removal, so the index counts among the other siblings: in A, B, C, moving A to
    // 1 gives B, A, C, and 99 puts it last.
    const auto position = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(position), this);
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : _children)
        if (child->Name() == childName) return child;
    return nullptr;
}

Transform& Transform::Root() {
    Transform* top = this;
    while (top->_parent) top = top->_parent;
    return *top;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = _parent; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

void Transform::MarkWorldDirty() {
    // A dirty transform's whole subtree is dirty already (reading a child
    // cleans its ancestors first), so the walk can stop there.
    if (_worldDirty) return;
    _worldDirty = true;
    // Counts changes from clean to dirty, not calls: three setters without a world read between
    // them add at most one, and the observer is likewise told once.
    ++_changeCount;
    if (_observer) _observer->WorldPoseMayHaveChanged(*this);
    for (Transform* child : _children) child->MarkWorldDirty();
}

}  // namespace Platform
