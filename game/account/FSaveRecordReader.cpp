/*
 * Turns a decoded save record into typed fields: each Read passes the matching getter's result to
 * _Take, which writes the output only while no problem is held. The constructor compares the class
 * name first, so a mismatch becomes the first problem and the Reads chained after it leave their
 * outputs as they were.
 */
#include "game/account/FSaveRecordReader.h"

FSaveRecordReader::FSaveRecordReader(const qv::nrbf::Object& object, std::string_view className) : _Object(object) {
    if (object.ClassName() != className)
        _Problem = qv::Error{"holds a " + object.ClassName() + " where a " + std::string(className) + " belongs"};
}

FSaveRecordReader& FSaveRecordReader::Read(std::string_view name, bool& out) {
    _Take(_Object.GetBool(name), out);
    return *this;
}

FSaveRecordReader& FSaveRecordReader::Read(std::string_view name, std::int32_t& out) {
    _Take(_Object.GetInt32(name), out);
    return *this;
}

FSaveRecordReader& FSaveRecordReader::Read(std::string_view name, std::int64_t& out) {
    _Take(_Object.GetInt64(name), out);
    return *this;
}

FSaveRecordReader& FSaveRecordReader::Read(std::string_view name, float& out) {
    _Take(_Object.GetFloat(name), out);
    return *this;
}

FSaveRecordReader& FSaveRecordReader::Read(std::string_view name, std::string& out) {
    _Take(_Object.GetString(name), out);
    return *this;
}

FSaveRecordReader& FSaveRecordReader::Read(std::string_view name, std::vector<std::string>& out) {
    _Take(_Object.GetStringList(name), out);
    return *this;
}

FSaveRecordReader& FSaveRecordReader::Read(std::string_view name, std::vector<qv::nrbf::ObjectRef>& out) {
    _Take(_Object.GetObjectList(name), out);
    return *this;
}

void FSaveRecordReader::Fail(const qv::Error& error) {
    // A failure reported after an earlier problem is dropped, so Problem() names the first cause
    // and not what followed from it.
    if (!_Problem) _Problem = error;
}
