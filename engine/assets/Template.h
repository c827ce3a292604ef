#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/FieldValue.h"
#include "engine/core/Math.h"

namespace qv {

// One object of a template or scene file, as parsed.
struct TemplateNode {
    // One component of the node: its registered type and the fields the file sets.
    struct ComponentEntry {
        std::string type;
        std::vector<std::pair<std::string, FieldValue>> fields;
        std::string where;  // JSON path, for messages
    };

    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Vec3> rotation;  // Euler degrees
    std::optional<Vec3> scale;
    std::string templatePath;  // non-empty: this node is an instance of another template
    std::vector<ComponentEntry> components;
    std::vector<TemplateNode> children;
    std::string where;
};

// A parsed template asset: an object tree with component fields.
class Template {
public:
    Template(std::string source, TemplateNode root) : source_(std::move(source)), root_(std::move(root)) {}
    const std::string& source() const { return source_; }
    const TemplateNode& root() const { return root_; }

private:
    std::string source_;
    TemplateNode root_;
};

// Parsed scene file: settings and root objects.
struct SceneDescription {
    std::string name;
    std::vector<std::pair<std::string, FieldValue>> settings;
    std::vector<TemplateNode> objects;
};

struct ParseResult {
    std::string error;  // empty on success
    explicit operator bool() const { return error.empty(); }
};

// JSON text to a template tree or a scene; errors name the source and the JSON path.
ParseResult ParseTemplate(std::string_view json, const std::string& source, std::unique_ptr<Template>& out);
ParseResult ParseScene(std::string_view json, const std::string& source, SceneDescription& out);
ParseResult ParseFieldValue(std::string_view json, const std::string& source, FieldValue& out);
// A JSON asset of fields by resource path (a material, a model); false after an error log naming `what` and
// the path when it is missing or broken.
bool LoadFieldAsset(std::string_view path, const char* what, FieldValue& out);

}  // namespace qv
