#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"

namespace qv {

class Engine;
class GameObject;
class Scene;
class Transform;

// Turns parsed nodes into objects. Built objects stay inactive until the caller activates them,
// so every field and link is set before any Awake runs.
class TemplateInstantiator {
public:
    explicit TemplateInstantiator(Engine& engine) : engine_(engine) {}

    // A whole template with its links resolved inside it; none on failure (nothing is left behind).
    GameObject* BuildTemplate(const Template& tmpl, Transform* parent, Scene* scene);
    // One node of a scene; its links are collected into `links` for the caller to resolve.
    GameObject* BuildNode(const TemplateNode& node, const std::string& source, Transform* parent, Scene* scene,
                          LinkResolver& links);
    bool ResolveLinks(const LinkResolver& links, const std::string& source,
                      const std::function<GameObject*(std::string_view)>& find);
    // Destroys a tree built here that will not be used.
    void Discard(GameObject* root);

    const std::string& error() const { return error_; }

private:
    GameObject* Build(const TemplateNode& node, const std::string& source, Transform* parent, Scene* scene,
                      LinkResolver& links, int depth);
    bool AddComponents(GameObject& go, const TemplateNode& node, const std::string& source, LinkResolver& links);

    Engine& engine_;
    std::string error_;
};

// Finds an object of a template by a path below its root ("" is the root itself).
GameObject* FindInTree(GameObject& root, std::string_view path);

}  // namespace qv
