#pragma once
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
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

// Whether a parsed number converts to T without leaving T's range (a JSON number into an int or a
// float); converting one that does not is undefined behaviour.
template <class T>
bool NumberFits(double number) {
    if constexpr (std::is_integral_v<T>) {
        const double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
        return number >= (std::is_signed_v<T> ? -upper : 0.0) && number < upper;
    } else {
        return std::isfinite(number) && std::fabs(number) <= static_cast<double>(std::numeric_limits<T>::max());
    }
}

}  // namespace qv
