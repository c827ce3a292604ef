#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FieldValue.h"
#include "engine/core/Math.h"

namespace qv {

// Reads a parsed JSON asset and collects every problem with its JSON path ("/states/2/clip"), so a
// designer sees all of them at once. Optional members of the wrong type are errors, never guesses.
class AssetReader {
public:
    explicit AssetReader(std::string source) : source_(std::move(source)) {}

    const std::string& source() const { return source_; }
    bool ok() const { return errors_.empty(); }
    void Fail(const std::string& path, std::string_view what);
    void Absorb(std::vector<std::string> errors);
    std::vector<std::string> TakeErrors() { return std::move(errors_); }

    static std::string At(const std::string& path, std::string_view key) { return path + "/" + std::string(key); }
    static std::string At(const std::string& path, std::size_t index) { return path + "/" + std::to_string(index); }

    bool ExpectObject(const FieldValue& value, const std::string& path);
    void CheckKeys(const FieldValue& object, std::initializer_list<std::string_view> known, const std::string& path);

    // Absent members answer none quietly; present members of another kind are reported.
    std::optional<double> Number(const FieldValue& object, std::string_view key, const std::string& path);
    std::optional<int> Integer(const FieldValue& object, std::string_view key, const std::string& path);
    std::optional<bool> Bool(const FieldValue& object, std::string_view key, const std::string& path);
    std::optional<std::string> String(const FieldValue& object, std::string_view key, const std::string& path);
    const FieldValue* Array(const FieldValue& object, std::string_view key, const std::string& path);
    std::optional<Vec3> Vector(const FieldValue& value, const std::string& path);

    // A required member: reports "\"key\" is missing" when absent.
    const FieldValue* Require(const FieldValue& object, std::string_view key, const std::string& path);

private:
    std::string source_;
    std::vector<std::string> errors_;
};

}  // namespace qv
