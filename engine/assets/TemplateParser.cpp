/*
 * Turns JSON text into templates, scenes or generic field values with nlohmann::json. The three
 * public parsers run their reader inside Guarded, which parses the text and converts exceptions
 * into a ParseResult. Readers pass a JSON path down as they recurse, so an error names the exact
 * spot, such as "/children/0/layer". Node structure is checked strictly here, while component
 * types and fields are kept as generic values for the instantiator to check.
 */
#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"

namespace qv {
namespace {

using Json = nlohmann::json;

// Thrown by Fail to leave any depth of recursion at once, and caught in Guarded so that it does
// not reach callers.
struct ParseError {
    std::string message;
};

// Converts recursively, so the result no longer depends on the JSON document. Numbers are stored
// as double, which holds integers exactly up to 2^53.
FieldValue ToFieldValue(const Json& j) {
    FieldValue v;
    switch (j.type()) {
        case Json::value_t::null: v.kind = FieldValue::Kind::Null; break;
        case Json::value_t::boolean:
            v.kind = FieldValue::Kind::Bool;
            v.boolean = j.get<bool>();
            break;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            v.kind = FieldValue::Kind::Number;
            // Remembers how the number was written: 3 is integral and 3.0 is not. Action arguments
            // use this to choose between int and float.
            v.integral = true;
            v.number = j.get<double>();
            break;
        case Json::value_t::number_float:
            v.kind = FieldValue::Kind::Number;
            v.number = j.get<double>();
            v.integral = false;
            break;
        case Json::value_t::string:
            v.kind = FieldValue::Kind::String;
            v.text = j.get<std::string>();
            break;
        case Json::value_t::array:
            v.kind = FieldValue::Kind::Array;
            for (const Json& item : j) v.items.push_back(ToFieldValue(item));
            break;
        case Json::value_t::object:
            v.kind = FieldValue::Kind::Object;
            // nlohmann::json keeps object keys sorted, so members come out in key order, not in
            // file order.
            for (auto it = j.begin(); it != j.end(); ++it) v.members.emplace_back(it.key(), ToFieldValue(it.value()));
            break;
        default: v.kind = FieldValue::Kind::Null; break;
    }
    return v;
}

// The path comes without the source name, which Guarded puts in front.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw ParseError{where + ": " + what}; }

Vec3 ReadVec3(const Json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 3) Fail(where, "expected an array of three numbers");
    Vec3 v;
    for (int i = 0; i < 3; ++i) {
        if (!j[static_cast<std::size_t>(i)].is_number()) Fail(where + "/" + std::to_string(i), "expected a number");
        v[i] = j[static_cast<std::size_t>(i)].get<float>();
    }
    return v;
}

// Keys a file leaves out stay unset in the node, which lets the instantiator tell "not given" from
// a default value. An unknown key is an error, so a misspelt one does not go unnoticed. The top
// node has an empty path, and its keys start at "/name".
TemplateNode ReadNode(const Json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "expected an object");
    TemplateNode node;
    // Kept after parsing so that build errors can still point into the JSON.
    node.where = where;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        const std::string at = where + "/" + key;
        if (key == "name") {
            if (!value.is_string()) Fail(at, "expected a string");
            node.name = value.get<std::string>();
        } else if (key == "tag") {
            if (!value.is_string()) Fail(at, "expected a string");
            node.tag = value.get<std::string>();
        } else if (key == "layer") {
            // A number written with a fraction, such as 3.0, is refused even when it is whole.
            if (!value.is_number_integer() || value.get<int>() < 0 || value.get<int>() > 31)
                Fail(at, "expected a layer number from 0 to 31");
            node.layer = value.get<int>();
        } else if (key == "active") {
            if (!value.is_boolean()) Fail(at, "expected true or false");
            node.active = value.get<bool>();
        } else if (key == "template") {
            if (!value.is_string()) Fail(at, "expected a template path");
            node.templatePath = value.get<std::string>();
        } else if (key == "transform") {
            if (!value.is_object()) Fail(at, "expected an object");
            for (auto t = value.begin(); t != value.end(); ++t) {
                const std::string tat = at + "/" + t.key();
                if (t.key() == "position") node.position = ReadVec3(t.value(), tat);
                else if (t.key() == "rotation") node.rotation = ReadVec3(t.value(), tat);
                else if (t.key() == "scale") node.scale = ReadVec3(t.value(), tat);
                else Fail(tat, "unknown transform field");
            }
        } else if (key == "components") {
            if (!value.is_array()) Fail(at, "expected an array");
            for (std::size_t i = 0; i < value.size(); ++i) {
                const Json& c = value[i];
                const std::string cat = at + "/" + std::to_string(i);
                // The order of these tests matters: reading a missing key from a const JSON object
                // is undefined, so contains has to come before the lookup.
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    Fail(cat, "expected an object with a \"type\" name");
                TemplateNode::ComponentEntry entry;
                entry.type = c["type"].get<std::string>();
                entry.where = cat;
                // The remaining keys become fields unchecked, because the parser does not know the
                // component types. AddComponents later matches them against the registered type.
                for (auto f = c.begin(); f != c.end(); ++f)
                    if (f.key() != "type") entry.fields.emplace_back(f.key(), ToFieldValue(f.value()));
                node.components.push_back(std::move(entry));
            }
        } else if (key == "children") {
            if (!value.is_array()) Fail(at, "expected an array");
            for (std::size_t i = 0; i < value.size(); ++i)
                node.children.push_back(ReadNode(value[i], at + "/" + std::to_string(i)));
        } else {
            Fail(at, "unknown object key");
        }
    }
    return node;
}

// Runs fn on the parsed document and returns an empty result on success. ParseError does not
// derive from std::exception, so it needs its own handler; the second one covers errors thrown by
// the JSON library and the standard library.
template <class Fn>
ParseResult Guarded(std::string_view text, const std::string& source, Fn&& fn) {
    // The last argument turns parse exceptions off, so bad syntax, including empty text, arrives
    // as a discarded value.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return {source + ": not valid JSON"};
    try {
        fn(j);
    } catch (const ParseError& e) {
        return {source + ": " + e.message};
    } catch (const std::exception& e) {
        return {source + ": " + e.what()};
    }
    return {};
}

}  // namespace

ParseResult ParseTemplate(std::string_view json, const std::string& source, std::unique_ptr<Template>& out) {
    // The tree is read completely before out is assigned, so a failure leaves the previous
    // template in place.
    return Guarded(json, source, [&](const Json& j) { out = std::make_unique<Template>(source, ReadNode(j, "")); });
}

ParseResult ParseScene(std::string_view json, const std::string& source, SceneDescription& out) {
    return Guarded(json, source, [&](const Json& j) {
        if (!j.is_object()) Fail("", "expected an object");
        // Unlike the other two parsers, this one fills out as it goes. After a failure it can hold
        // part of a scene, so check the result before using it.
        out = SceneDescription{};
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string at = "/" + it.key();
            if (it.key() == "name") {
                if (!it.value().is_string()) Fail(at, "expected a string");
                out.name = it.value().get<std::string>();
            } else if (it.key() == "settings") {
                if (!it.value().is_object()) Fail(at, "expected an object");
                for (auto s = it.value().begin(); s != it.value().end(); ++s)
                    out.settings.emplace_back(s.key(), ToFieldValue(s.value()));
            } else if (it.key() == "objects") {
                if (!it.value().is_array()) Fail(at, "expected an array");
                for (std::size_t i = 0; i < it.value().size(); ++i)
                    out.objects.push_back(ReadNode(it.value()[i], at + "/" + std::to_string(i)));
            } else {
                Fail(at, "unknown scene key");
            }
        }
    });
}

// Accepts any JSON value at the top level, not just an object.
ParseResult ParseFieldValue(std::string_view json, const std::string& source, FieldValue& out) {
    return Guarded(json, source, [&](const Json& j) { out = ToFieldValue(j); });
}

}  // namespace qv
