/*
 * Holds one scene's name, handle and settings, which are kept as a plain list and searched from
 * the front.
 */
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/FieldValue.h"

namespace qv {

class GameObject;

// A loaded scene: its name and the settings its file gives (navigation agent size and the like).
class Scene {
public:
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }

    // With duplicate keys the first entry wins. The pointer is into settings_, so SetSettings
    // invalidates it.
    const FieldValue* Setting(std::string_view key) const {
        for (const auto& [k, v] : settings_)
            if (k == key) return &v;
        return nullptr;
    }
    // A missing key and a value of another kind both give nullopt; text such as "2" is not
    // converted.
    std::optional<double> NumberSetting(std::string_view key) const {
        const FieldValue* v = Setting(key);
        if (!v || v->kind != FieldValue::Kind::Number) return std::nullopt;
        return v->number;
    }
    void SetSettings(std::vector<std::pair<std::string, FieldValue>> settings) { settings_ = std::move(settings); }

private:
    std::string name_;
    int handle_;
    std::vector<std::pair<std::string, FieldValue>> settings_;
};

}  // namespace qv
