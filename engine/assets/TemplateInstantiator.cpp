/*
 * Builds object trees from parsed nodes in two phases. Build walks the nodes recursively, creating
 * objects and components and setting plain fields, while references to other objects are collected
 * in a LinkResolver. ResolveLinks then looks up the collected paths and applies them, which has to
 * wait until the tree they point into exists. A failing step records its message in error_ and
 * returns null or false, and the partly built tree is destroyed on the way out.
 */
#include "engine/assets/TemplateInstantiator.h"

#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace qv {

namespace {
// Counts templates inside templates, not child depth: children are built at their parent's depth.
// The outermost template is depth 0, so 16 nested levels pass and the 17th fails, which ends a
// template that includes itself.
constexpr int kMaxNesting = 16;
}

GameObject* FindInTree(GameObject& root, std::string_view path) {
    Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

GameObject* TemplateInstantiator::BuildTemplate(const Template& tmpl, Transform* parent, Scene* scene) {
    LinkResolver links;
    // Built apart and placed under the parent once complete: under a live parent every object would
    // wake up half-built (before its components, children, links and active flag are in place).
    GameObject* root = Build(tmpl.root(), tmpl.source(), nullptr, scene, links, 0);
    if (!root) return nullptr;
    // Paths are resolved below this root before it joins the parent, so a link cannot reach
    // objects outside the template.
    if (!ResolveLinks(links, tmpl.source(), [root](std::string_view p) { return FindInTree(*root, p); })) {
        Discard(root);
        return nullptr;
    }
    if (parent) root->transform().SetParent(parent, false);
    return root;
}

// If this returns null, links may still hold callbacks that refer to fields of destroyed
// components, so the caller must not apply them.
GameObject* TemplateInstantiator::BuildNode(const TemplateNode& node, const std::string& source, Transform* parent,
                                            Scene* scene, LinkResolver& links) {
    return Build(node, source, parent, scene, links, 0);
}

GameObject* TemplateInstantiator::Build(const TemplateNode& node, const std::string& source, Transform* parent,
                                        Scene* scene, LinkResolver& links, int depth) {
    if (depth > kMaxNesting) {
        error_ = source + ": " + node.where + ": templates nested too deeply (a template includes itself?)";
        return nullptr;
    }
    GameObject* go = nullptr;
    if (!node.templatePath.empty()) {
        auto inner = Resources::LoadTemplate(node.templatePath);
        if (!inner) {
            error_ = source + ": " + node.where + "/template: cannot load template \"" + node.templatePath + "\"";
            return nullptr;
        }
        // An instance gets its own link set, resolved against its own root before the outer node
        // adds components or children. Paths inside a template therefore mean the same wherever it
        // is used.
        LinkResolver innerLinks;
        go = Build(inner->root(), inner->source(), parent, scene, innerLinks, depth + 1);
        if (!go) return nullptr;
        if (!ResolveLinks(innerLinks, inner->source(), [go](std::string_view p) { return FindInTree(*go, p); })) {
            Discard(go);
            return nullptr;
        }
    } else {
        go = engine_.NewObject(node.name.value_or("GameObject"));
        if (parent) go->transform().SetParent(parent, false);
        else go->scene_ = scene;
    }
    // For an instance these are overrides: a value the node leaves unset keeps what the inner
    // template gave it. Components and children from the node are added to those of the template.
    if (node.name) go->SetName(*node.name);
    if (node.tag) go->SetTag(*node.tag);
    if (node.layer) go->SetLayer(*node.layer);
    // Written straight to the member, so the flag is in place before activation.
    if (node.active) go->activeSelf_ = *node.active;
    Transform& t = go->transform();
    if (node.position) t.SetLocalPosition(*node.position);
    if (node.rotation) t.SetLocalEulerAngles(*node.rotation);
    if (node.scale) t.SetLocalScale(*node.scale);

    if (!AddComponents(*go, node, source, links)) {
        Discard(go);
        return nullptr;
    }
    for (const TemplateNode& child : node.children)
        if (!Build(child, source, &go->transform(), scene, links, depth)) {
            Discard(go);
            return nullptr;
        }
    return go;
}

bool TemplateInstantiator::AddComponents(GameObject& go, const TemplateNode& node, const std::string& source,
                                         LinkResolver& links) {
    for (const TemplateNode::ComponentEntry& entry : node.components) {
        const TypeInfo* info = TypeRegistry::Find(entry.type);
        if (!info) {
            error_ = source + ": " + entry.where + "/type: unknown component type \"" + entry.type + "\"";
            return false;
        }
        // The component is owned here until Attach, so a bad field destroys it on return; those
        // attached earlier go when the caller discards the object.
        auto owned = info->create();
        Component* c = owned.get();
        for (const auto& [fieldName, value] : entry.fields) {
            const std::string where = entry.where + "/" + fieldName;
            const FieldInfo* field = info->FindField(fieldName);
            if (!field) {
                error_ = source + ": " + where + ": unknown field \"" + fieldName + "\" of " + entry.type;
                return false;
            }
            std::string why;
            // Setters read this path for their own messages and links, and a struct setter extends
            // it. The error below therefore prints links.where, which can name a nested member,
            // rather than the local copy.
            links.where = where;
            if (!field->assign(static_cast<void*>(c), value, links, why)) {
                error_ = source + ": " + links.where + ": " + why;
                return false;
            }
        }
        go.Attach(std::move(owned));  // inactive until the tree is activated: no Awake yet
    }
    return true;
}

// Applies links in the order they were collected and stops at the first failure. Those already
// applied stay applied, so the caller has to discard the tree.
bool TemplateInstantiator::ResolveLinks(const LinkResolver& links, const std::string& source,
                                        const std::function<GameObject*(std::string_view)>& find) {
    for (const LinkResolver::Link& link : links.links()) {
        GameObject* target = find(link.path);
        if (!target) {
            error_ = source + ": " + link.where + ": no object at path \"" + link.path + "\"";
            return false;
        }
        std::string why;
        if (!link.apply(target, why)) {
            error_ = source + ": " + link.where + ": " + why;
            return false;
        }
    }
    return true;
}

void TemplateInstantiator::Discard(GameObject* root) {
    if (root) engine_.DestroyNow(*root);
}

}  // namespace qv
