/*
 * Typed access to the members of a parsed JSON object, with problems gathered in one error list
 * instead of stopping at the first. The readers share a pattern: look the member up, return
 * nothing if it is absent, and record an error and return nothing if its kind is wrong. Both cases
 * look alike to the caller, so ok() or the collected errors must be consulted before the result is
 * used.
 */
#include "engine/anim/AssetReader.h"

#include <algorithm>

namespace qv {

using Kind = FieldValue::Kind;

// Gives messages such as "hero.json: /states/2/clip: unknown key"; an empty path is the document
// root and prints as "/".
void AssetReader::Fail(const std::string& path, std::string_view what) {
    errors_.push_back(source_ + ": " + (path.empty() ? "/" : path) + ": " + std::string(what));
}

// Messages are added as they come, without this reader's source or a path, so they should already
// carry their own.
void AssetReader::Absorb(std::vector<std::string> errors) {
    for (std::string& e : errors) errors_.push_back(std::move(e));
}

bool AssetReader::ExpectObject(const FieldValue& value, const std::string& path) {
    if (value.kind == Kind::Object) return true;
    Fail(path, std::string("expected an object, got ") + FieldValue::KindName(value.kind));
    return false;
}

// Reports each unknown key under its own path and goes on, so several misspelled keys show up in
// one run.
void AssetReader::CheckKeys(const FieldValue& object, std::initializer_list<std::string_view> known,
                            const std::string& path) {
    for (const auto& [key, value] : object.members)
        if (std::find(known.begin(), known.end(), key) == known.end()) Fail(At(path, key), "unknown key");
}

// The error names the parent's path, as the missing member has none. The kind of a present member
// is not checked here.
const FieldValue* AssetReader::Require(const FieldValue& object, std::string_view key, const std::string& path) {
    const FieldValue* v = object.Member(key);
    if (!v) {
        std::string message(1, '"');
        message.append(key).append("\" is missing");
        Fail(path, message);
    }
    return v;
}

std::optional<double> AssetReader::Number(const FieldValue& object, std::string_view key, const std::string& path) {
    const FieldValue* v = object.Member(key);
    if (!v) return std::nullopt;
    if (v->kind != Kind::Number) {
        Fail(At(path, key), std::string("expected a number, got ") + FieldValue::KindName(v->kind));
        return std::nullopt;
    }
    return v->number;
}

std::optional<int> AssetReader::Integer(const FieldValue& object, std::string_view key, const std::string& path) {
    const FieldValue* v = object.Member(key);
    if (!v) return std::nullopt;
    // The range is checked before the cast below, because converting a double that does not fit an
    // int is undefined.
    if (v->kind != Kind::Number || !v->integral || !NumberFits<int>(v->number)) {
        Fail(At(path, key),
             std::string("expected an integer, got ") + (v->kind != Kind::Number ? FieldValue::KindName(v->kind)
                                                         : v->integral           ? "a number out of the int range"
                                                                                 : "a fraction"));
        return std::nullopt;
    }
    return static_cast<int>(v->number);
}

std::optional<bool> AssetReader::Bool(const FieldValue& object, std::string_view key, const std::string& path) {
    const FieldValue* v = object.Member(key);
    if (!v) return std::nullopt;
    if (v->kind != Kind::Bool) {
        Fail(At(path, key), std::string("expected true or false, got ") + FieldValue::KindName(v->kind));
        return std::nullopt;
    }
    return v->boolean;
}

std::optional<std::string> AssetReader::String(const FieldValue& object, std::string_view key,
                                               const std::string& path) {
    const FieldValue* v = object.Member(key);
    if (!v) return std::nullopt;
    if (v->kind != Kind::String) {
        Fail(At(path, key), std::string("expected a string, got ") + FieldValue::KindName(v->kind));
        return std::nullopt;
    }
    return v->text;
}

// Checks the array itself but not its elements, whose kinds are left to the caller.
const FieldValue* AssetReader::Array(const FieldValue& object, std::string_view key, const std::string& path) {
    const FieldValue* v = object.Member(key);
    if (!v) return nullptr;
    if (v->kind != Kind::Array) {
        Fail(At(path, key), std::string("expected an array, got ") + FieldValue::KindName(v->kind));
        return nullptr;
    }
    return v;
}

std::optional<Vec3> AssetReader::Vector(const FieldValue& value, const std::string& path) {
    // Takes the value itself, so it also serves array elements. The size is tested before the
    // three items are indexed, and any mismatch gives the same single message.
    const bool ok =
        value.kind == Kind::Array && value.items.size() == 3 &&
        std::all_of(value.items.begin(), value.items.end(), [](const FieldValue& c) { return c.kind == Kind::Number; });
    if (!ok) {
        Fail(path, "expected an array of three numbers");
        return std::nullopt;
    }
    return Vec3(value.items[0].number, value.items[1].number, value.items[2].number);
}

}  // namespace qv
