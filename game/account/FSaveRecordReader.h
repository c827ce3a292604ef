#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/persist/NrbfObject.h"
#include "engine/persist/Result.h"

// The library every saved record class names, as earlier builds wrote it; files must keep it.
inline constexpr std::string_view SaveRecordLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Reads the members of one saved record into fields. The first problem is kept and later reads are
// skipped, so a record is read in one straight pass and checked once at the end.
class FSaveRecordReader {
public:
    // Fails at once unless `object` is of class `className`.
    FSaveRecordReader(const qv::nrbf::Object& object, std::string_view className);

    FSaveRecordReader& Read(std::string_view name, bool& out);
    FSaveRecordReader& Read(std::string_view name, std::int32_t& out);
    FSaveRecordReader& Read(std::string_view name, std::int64_t& out);
    FSaveRecordReader& Read(std::string_view name, float& out);
    FSaveRecordReader& Read(std::string_view name, std::string& out);
    FSaveRecordReader& Read(std::string_view name, std::vector<std::string>& out);
    template <class E>
        requires std::is_enum_v<E>
    FSaveRecordReader& Read(std::string_view name, E& out) {
        std::int32_t value = 0;
        if (_Take(_Object.GetEnum(name), value)) out = static_cast<E>(value);
        return *this;
    }
    template <class E>
        requires std::is_enum_v<E>
    FSaveRecordReader& Read(std::string_view name, std::vector<E>& out) {
        std::vector<std::int32_t> values;
        if (!_Take(_Object.GetEnumList(name), values)) return *this;
        out.clear();
        for (std::int32_t value : values) out.push_back(static_cast<E>(value));
        return *this;
    }
    // The objects of a list member, for records that hold lists of records.
    FSaveRecordReader& Read(std::string_view name, std::vector<qv::nrbf::ObjectRef>& out);

    // Adds a problem found while converting what was read (a nested record that failed).
    void Fail(const qv::Error& error);
    // The problem of the first failed read, if any.
    const std::optional<qv::Error>& Problem() const { return _Problem; }

private:
    template <class T>
    bool _Take(qv::Result<T> result, T& out) {
        if (_Problem) return false;
        if (!result) {
            _Problem = result.error();
            return false;
        }
        out = std::move(*result);
        return true;
    }

    const qv::nrbf::Object& _Object;
    std::optional<qv::Error> _Problem;
};
