/*
 * Builds an AnimationClip from the parsed tree of one clip: ReadClip creates the clip, and a
 * short-lived ClipBuilder walks the tree and fills it. Both write problems to the shared
 * AssetReader under the path of the faulty item, and reading then goes on, so one pass can report
 * several. The length has to be read before curves and events, because their times are checked
 * against it. Within a curve the target comes before the keys, because its channel decides what
 * kind of value a key may hold.
 */
#include "engine/anim/ClipReader.h"

#include <algorithm>
#include <utility>

namespace qv {
namespace {

using Kind = FieldValue::Kind;

// CurveChannel::Field has no entry, because ReadTarget picks it from the presence of "component"
// or "field" and not from a property name.
constexpr std::pair<std::string_view, CurveChannel> kChannels[] = {
    {"position", CurveChannel::Position},
    {"rotation", CurveChannel::Rotation},
    {"scale", CurveChannel::Scale},
    {"active", CurveChannel::Active},
};
constexpr std::pair<std::string_view, CurveInterpolation> kInterpolations[] = {
    {"linear", CurveInterpolation::Linear},
    {"smooth", CurveInterpolation::Smooth},
    {"step", CurveInterpolation::Step},
};
// These names are also the JSON keys of an event: ReadEvent looks up each one in the event object,
// in this order.
constexpr std::pair<std::string_view, EventArgKind> kArgKinds[] = {
    {"int", EventArgKind::Int},           {"float", EventArgKind::Float}, {"string", EventArgKind::String},
    {"template", EventArgKind::Template}, {"audio", EventArgKind::Audio},
};

// Names must match exactly, including case. An unknown name gives nullopt and no error, so the
// caller has to report it.
template <class T, std::size_t N>
std::optional<T> Lookup(const std::pair<std::string_view, T> (&table)[N], std::string_view name) {
    for (const auto& [key, value] : table)
        if (key == name) return value;
    return std::nullopt;
}

// Joins a table's names for an error message, such as "linear, smooth, step", so the message
// follows the table when an entry is added.
template <class T, std::size_t N>
std::string Choices(const std::pair<std::string_view, T> (&table)[N]) {
    std::string out;
    for (const auto& [key, value] : table) out += (out.empty() ? "" : ", ") + std::string(key);
    return out;
}

class ClipBuilder {
public:
    ClipBuilder(AssetReader& reader, AnimationClip& clip) : r_(reader), clip_(clip) {}

    void Read(const FieldValue& root, const std::string& path) {
        if (!r_.ExpectObject(root, path)) return;
        r_.CheckKeys(root, {"length", "loop", "curves", "events"}, path);
        // When the length is missing or rejected, clip_.length keeps its initial value and the
        // times below are checked against that.
        if (r_.Require(root, "length", path)) {
            if (auto length = r_.Number(root, "length", path)) {
                if (*length > 0) clip_.length = static_cast<float>(*length);
                else r_.Fail(AssetReader::At(path, "length"), "a clip's length must be above zero seconds");
            }
        }
        clip_.loop = r_.Bool(root, "loop", path).value_or(false);
        if (const FieldValue* curves = r_.Array(root, "curves", path))
            for (std::size_t i = 0; i < curves->items.size(); ++i)
                ReadCurve(curves->items[i], AssetReader::At(AssetReader::At(path, "curves"), i));
        if (const FieldValue* events = r_.Array(root, "events", path))
            for (std::size_t i = 0; i < events->items.size(); ++i)
                ReadEvent(events->items[i], AssetReader::At(AssetReader::At(path, "events"), i));
        // Events may be written in any order, unlike keys. The stable sort keeps file order for
        // equal times: a at 0.5, b at 0.2 and c at 0.5 become b, a, c.
        std::stable_sort(clip_.events.begin(), clip_.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }

private:
    // Serves keys and events alike, and leaves out untouched when it returns false. Both ends of
    // the clip are allowed: with a length of 2, times 0 and 2 pass and 2.1 fails. The cast in the
    // comparison matters because 0.35 as a float is about 0.34999999, so the uncast double 0.35
    // would count as past a length of 0.35.
    bool ReadTime(const FieldValue& object, const std::string& path, float& out) {
        if (!r_.Require(object, "time", path)) return false;
        auto time = r_.Number(object, "time", path);
        if (!time) return false;
        // Compared as stored: a key written at the clip's length (0.35) must not fall past its float length.
        if (*time < 0 || static_cast<float>(*time) > clip_.length) {
            r_.Fail(AssetReader::At(path, "time"), "time " + std::to_string(*time) + " lies outside the clip (0 to " +
                                                       std::to_string(clip_.length) + " seconds)");
            return false;
        }
        out = static_cast<float>(*time);
        return true;
    }

    // A transform or activation "property", or a component's "field".
    bool ReadTarget(const FieldValue& item, const std::string& path, AnimationCurve& curve) {
        // Either key alone selects the component form, so a half-written pair is treated as a
        // field curve lacking its partner and not as a curve without a "property".
        if (item.Member("field") || item.Member("component")) {
            // This only records the conflict. The component and field are still read, so their own
            // problems show up in the same pass.
            if (item.Member("property")) r_.Fail(path, "a curve keys either a \"property\" or a component \"field\"");
            const bool named = r_.Require(item, "component", path) && r_.Require(item, "field", path);
            curve.component = r_.String(item, "component", path).value_or("");
            curve.field = r_.String(item, "field", path).value_or("");
            curve.channel = CurveChannel::Field;
            curve.width = 0;  // taken from the first key
            // Having both keys is not enough: an empty string or a value that is not a string
            // leaves the name empty, and the curve is refused.
            return named && !curve.component.empty() && !curve.field.empty();
        }
        if (!r_.Require(item, "property", path)) return false;
        auto name = r_.String(item, "property", path);
        auto channel = name ? Lookup(kChannels, *name) : std::nullopt;
        // Only a name that was read but is not in the table is reported here; without a name there
        // is nothing to quote.
        if (name && !channel)
            r_.Fail(AssetReader::At(path, "property"),
                    "unknown property \"" + *name + "\" (" + Choices(kChannels) + ")");
        if (!channel) return false;
        curve.channel = *channel;
        // Activation uses x alone. Position, rotation and scale take three numbers, so a rotation
        // key is written with three values, not four.
        curve.width = curve.channel == CurveChannel::Active ? 1 : 3;
        return true;
    }

    // A curve without a usable target or without keys is left out of the clip. A bad interpolation
    // does not stop the reading, so the keys are still checked and their problems reported too.
    void ReadCurve(const FieldValue& item, const std::string& path) {
        if (!r_.ExpectObject(item, path)) return;
        r_.CheckKeys(item, {"path", "property", "component", "field", "interpolation", "keys"}, path);
        AnimationCurve curve;
        curve.path = r_.String(item, "path", path).value_or("");
        if (!ReadTarget(item, path, curve)) return;
        const bool activation = curve.channel == CurveChannel::Active;
        // An on/off value has nothing to blend between, so activation starts as Step and accepts
        // no other name below; other curves default to Linear.
        curve.interpolation = activation ? CurveInterpolation::Step : CurveInterpolation::Linear;
        if (auto name = r_.String(item, "interpolation", path)) {
            auto interpolation = Lookup(kInterpolations, *name);
            if (!interpolation)
                r_.Fail(AssetReader::At(path, "interpolation"),
                        "unknown interpolation \"" + *name + "\" (" + Choices(kInterpolations) + ")");
            else if (activation && *interpolation != CurveInterpolation::Step)
                r_.Fail(AssetReader::At(path, "interpolation"), "activation curves switch in steps only");
            else curve.interpolation = *interpolation;
        }
        const FieldValue* keys = r_.Array(item, "keys", path);
        // A null keys pointer can mean a missing key or a value that is no array. Asking for the
        // member tells them apart, so this message covers only a missing or an empty array.
        if (!item.Member("keys") || (keys && keys->items.empty()))
            r_.Fail(path, "a curve needs a \"keys\" array of at least one key");
        if (!keys || keys->items.empty()) return;
        // Keys are read in file order because each is compared with the last one accepted, and on
        // a field curve the first usable value fixes the width.
        for (std::size_t k = 0; k < keys->items.size(); ++k)
            ReadKey(keys->items[k], AssetReader::At(AssetReader::At(path, "keys"), k), curve);
        clip_.curves.push_back(std::move(curve));
    }

    // Field keys are a number or an array of two to four numbers, the same for every key.
    bool ReadFieldValue(const FieldValue& value, const std::string& at, AnimationCurve& curve, Vec4& out) {
        int width = 0;
        if (value.kind == Kind::Number && NumberFits<float>(value.number)) {
            out.x = static_cast<float>(value.number);
            width = 1;
        } else if (value.kind == Kind::Array && value.items.size() >= 2 && value.items.size() <= 4 &&
                   std::all_of(value.items.begin(), value.items.end(), [](const FieldValue& c) {
                       return c.kind == Kind::Number && NumberFits<float>(c.number);
                   })) {
            width = static_cast<int>(value.items.size());
            for (int i = 0; i < width; ++i)
                out[i] = static_cast<float>(value.items[static_cast<std::size_t>(i)].number);
        } else {
            r_.Fail(at, "field keys are a number or an array of two to four numbers, each within the float range");
            return false;
        }
        // Zero means that no value has been accepted yet, as ReadTarget left it. If the first
        // value is [1, 2], the width becomes 2 and a later plain 5, of width 1, is refused.
        if (curve.width == 0) curve.width = width;
        if (width == curve.width) return true;
        r_.Fail(at, "every key of a curve has the same number of values (" + std::to_string(curve.width) + ")");
        return false;
    }

    // A key is stored only once its time and value have both passed, so keys.back() is the last
    // accepted key and not necessarily the one written before this one.
    void ReadKey(const FieldValue& item, const std::string& path, AnimationCurve& curve) {
        if (!r_.ExpectObject(item, path)) return;
        r_.CheckKeys(item, {"time", "value"}, path);
        CurveKey key;
        if (!ReadTime(item, path, key.time)) return;
        // Equal times are refused as well: after a key at 0.5, another at 0.5 fails. The
        // comparison uses the stored floats, so two times that round to the same float count as
        // equal.
        if (!curve.keys.empty() && key.time <= curve.keys.back().time) {
            r_.Fail(AssetReader::At(path, "time"), "keys must come in increasing time order");
            return;
        }
        const FieldValue* value = r_.Require(item, "value", path);
        if (!value) return;
        const std::string at = AssetReader::At(path, "value");
        if (curve.channel == CurveChannel::Active) {
            if (value->kind != Kind::Bool) return r_.Fail(at, "activation keys are true or false");
            key.value.x = value->boolean ? 1.0f : 0.0f;
        } else if (curve.channel == CurveChannel::Field) {
            if (!ReadFieldValue(*value, at, curve, key.value)) return;
        } else {
            auto v = r_.Vector(*value, at);
            if (!v) return;
            // Rotations also arrive here as three plain numbers; the fourth component is just
            // filled with zero.
            key.value = Vec4(*v, 0);
        }
        curve.keys.push_back(key);
    }

    void ReadEvent(const FieldValue& item, const std::string& path) {
        if (!r_.ExpectObject(item, path)) return;
        r_.CheckKeys(item, {"time", "method", "int", "float", "string", "template", "audio"}, path);
        AnimationEvent event;
        // A bad time is remembered instead of returning at once, so that problems with the method
        // and the argument are reported in the same pass.
        const bool timed = ReadTime(item, path, event.time);
        if (r_.Require(item, "method", path)) {
            event.method = r_.String(item, "method", path).value_or("");
            // A value of another kind also leaves the method empty, so the kind is tested to limit
            // this message to a written "". The dereference relies on Require having found the
            // key.
            if (event.method.empty() && item.Member("method")->kind == Kind::String)
                r_.Fail(AssetReader::At(path, "method"), "an event names a method");
        }
        for (const auto& [key, kind] : kArgKinds) {
            const FieldValue* value = item.Member(key);
            if (!value) continue;
            // With both "int" and "audio" present, "int" sets argKind first and "audio" then ends
            // the loop with this error.
            if (event.argKind != EventArgKind::None) {
                r_.Fail(path, "an event carries at most one argument");
                break;
            }
            // Set before the value is read, so a second argument is noticed even if the first one
            // turns out to be unreadable.
            event.argKind = kind;
            const std::string at = AssetReader::At(path, key);
            if (kind == EventArgKind::Int) {
                if (auto i = r_.Integer(item, key, path)) event.arg = *i;
            } else if (kind == EventArgKind::Float) {
                if (auto f = r_.Number(item, key, path); f && !NumberFits<float>(*f))
                    r_.Fail(at, "the number is out of the float range");
                else if (f) event.arg = static_cast<float>(*f);
            } else if (auto s = r_.String(item, key, path)) {
                // String, template and audio arguments are all stored as plain text here; argKind
                // is what tells them apart.
                event.arg = *s;
            }
        }
        // Only the time and the method decide whether the event is kept. A bad argument shows up
        // in the reader's errors alone.
        if (timed && !event.method.empty()) clip_.events.push_back(std::move(event));
    }

    AssetReader& r_;
    AnimationClip& clip_;
};

}  // namespace

// The result is never null, even for a value that is no object, so callers learn of failure only
// from the reader. The clip takes its source from the reader, so an inline clip carries the source
// of the asset around it.
std::shared_ptr<AnimationClip> ReadClip(const FieldValue& value, AssetReader& reader, const std::string& path) {
    auto clip = std::make_shared<AnimationClip>();
    clip->source = reader.source();
    ClipBuilder(reader, *clip).Read(value, path);
    return clip;
}

}  // namespace qv
