#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class SceneObject;

// A loaded scene: owns its scene objects. The runtime keeps the active scene
// and a scene for objects kept across scene loads.
class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    // Position in the build order; -1 for the scene of kept objects.
    int BuildIndex() const { return _buildIndex; }
    // Objects without a parent, in creation (or re-rooting) order.
    const std::vector<SceneObject*>& RootObjects() const { return _roots; }
    std::size_t ObjectCount() const { return _objects.size(); }

private:
    friend class Runtime;
    friend class SceneObject;
    friend class Transform;
    void Adopt(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> Release(SceneObject& object);
    void AddRoot(SceneObject& object);
    void RemoveRoot(SceneObject& object);

    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<SceneObject*> _roots;
};

}  // namespace Platform
