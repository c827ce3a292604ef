#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

// A parsed asset value (a template field, a scene setting): the loader turns JSON into these so that
// no header needs a JSON library.
struct FieldValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    bool integral = false;  // the number was written without a fraction or exponent
    std::string text;
    std::vector<FieldValue> items;
    std::vector<std::pair<std::string, FieldValue>> members;

    // Declared here, defined in a source file: the tree holds pairs of itself, and clang would otherwise
    // need the pair type complete while it is still being instantiated.
    FieldValue() = default;
    FieldValue(const FieldValue&);
    FieldValue(FieldValue&&) noexcept;
    FieldValue& operator=(const FieldValue&);
    FieldValue& operator=(FieldValue&&) noexcept;
    ~FieldValue();

    const FieldValue* Member(std::string_view name) const {
        for (const auto& [key, value] : members)
            if (key == name) return &value;
        return nullptr;
    }
    static const char* KindName(Kind k);
};

}  // namespace qv
