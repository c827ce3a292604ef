#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/persist/NrbfObject.h"
#include "engine/persist/Result.h"
#include "game/account/FSaveRecord.h"

// Reads the members of one saved record into its fields, as the record's `VisitFields` lists them.
// The first problem is kept and later reads are skipped, so a record is read in one straight pass and
// checked once at the end.
class FSaveRecordReader {
public:
    // Fails at once unless `object` is of class `className`.
    FSaveRecordReader(const qv::nrbf::Object& object, std::string_view className);

    // The record `object` holds; the error names the class and member that failed.
    template <FSaveRecord R>
    static qv::Result<R> Read(const qv::nrbf::Object& object) {
        R record;
        FSaveRecordReader reader(object, R::ClassName);
        R::VisitFields(record, reader);
        if (reader.Problem()) return *reader.Problem();
        return record;
    }

    FSaveRecordReader& Field(std::string_view name, bool& out);
    FSaveRecordReader& Field(std::string_view name, std::int32_t& out);
    FSaveRecordReader& Field(std::string_view name, std::int64_t& out);
    FSaveRecordReader& Field(std::string_view name, float& out);
    FSaveRecordReader& Field(std::string_view name, std::string& out);
    FSaveRecordReader& Field(std::string_view name, std::vector<std::string>& out);
    // The stored enumeration's class name is for the writer; reading takes the number.
    template <class E>
    requires std::is_enum_v<E> FSaveRecordReader& Field(std::string_view name, E& out, std::string_view /*enumName*/) {
        std::int32_t value = 0;
        if (_Take(_Object.GetEnum(name), value)) out = static_cast<E>(value);
        return *this;
    }
    template <class E>
    requires std::is_enum_v<E> FSaveRecordReader& Field(std::string_view name, std::vector<E>& out,
                                                        std::string_view /*enumName*/) {
        std::vector<std::int32_t> values;
        if (!_Take(_Object.GetEnumList(name), values)) return *this;
        out.clear();
        for (std::int32_t value : values) out.push_back(static_cast<E>(value));
        return *this;
    }
    // A list of records; the first one that fails is reported under this record's member.
    template <FSaveRecord R>
    FSaveRecordReader& Field(std::string_view name, std::vector<R>& out) {
        std::vector<qv::nrbf::ObjectRef> objects;
        if (!_Take(_Object.GetObjectList(name), objects)) return *this;
        out.clear();
        for (const qv::nrbf::ObjectRef& object : objects) {
            qv::Result<R> record = Read<R>(*object);
            if (!record) {
                _FailIn(name, record.error());
                break;
            }
            out.push_back(std::move(*record));
        }
        return *this;
    }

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
    void _FailIn(std::string_view member, const qv::Error& error);

    const qv::nrbf::Object& _Object;
    std::string_view _ClassName;
    std::optional<qv::Error> _Problem;
};
