/*
 * Each Field overload asks the stored object for one member by name and type, and _Take either
 * moves the value into the field or keeps the error. Once a problem is held, later results are
 * dropped and their fields keep the values they had.
 */
#include "game/account/FSaveRecordReader.h"

FSaveRecordReader::FSaveRecordReader(const qv::nrbf::Object& object, std::string_view className)
    : _Object(object), _ClassName(className) {
    // A wrong class counts as the first problem, so _Take refuses what follows and Read returns
    // this error instead of a record.
    if (object.ClassName() != className)
        _Problem = qv::Error{"holds a " + object.ClassName() + " where a " + std::string(className) + " belongs"};
}

FSaveRecordReader& FSaveRecordReader::Field(std::string_view name, bool& out) {
    _Take(_Object.GetBool(name), out);
    return *this;
}

FSaveRecordReader& FSaveRecordReader::Field(std::string_view name, std::int32_t& out) {
    _Take(_Object.GetInt32(name), out);
    return *this;
}

FSaveRecordReader& FSaveRecordReader::Field(std::string_view name, std::int64_t& out) {
    _Take(_Object.GetInt64(name), out);
    return *this;
}

FSaveRecordReader& FSaveRecordReader::Field(std::string_view name, float& out) {
    _Take(_Object.GetFloat(name), out);
    return *this;
}

FSaveRecordReader& FSaveRecordReader::Field(std::string_view name, std::string& out) {
    _Take(_Object.GetString(name), out);
    return *this;
}

FSaveRecordReader& FSaveRecordReader::Field(std::string_view name, std::vector<std::string>& out) {
    _Take(_Object.GetStringList(name), out);
    return *this;
}

void FSaveRecordReader::_FailIn(std::string_view member, const qv::Error& error) {
    // Errors from nested lists gain one prefix per level, outermost first, as in "Outer.List:
    // Inner.Items: message".
    if (!_Problem) _Problem = qv::Error{std::string(_ClassName) + "." + std::string(member) + ": " + error.message};
}
