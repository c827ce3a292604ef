#pragma once
#include <concepts>
#include <string_view>

// The library every saved record class names, as earlier builds wrote it; files must keep it.
inline constexpr std::string_view SaveRecordLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

class FSaveRecordReader;
class FSaveRecordWriter;

// A record of the save files. It names its stored class and lists its members once, in file order,
// in `template <class Self, class Visitor> static void VisitFields(Self& self, Visitor& v)`: the
// reader fills the fields from that list and the writer stores them in the same order.
template <class R>
concept FSaveRecord = requires(R& record, const R& stored, FSaveRecordReader& reader, FSaveRecordWriter& writer) {
    { R::ClassName } -> std::convertible_to<std::string_view>;
    R::VisitFields(record, reader);
    R::VisitFields(stored, writer);
};
