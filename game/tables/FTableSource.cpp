/*
 * Wraps three origins of table text behind one loader function, which answers the text with a name
 * for messages, or nothing when it cannot be had. Each loader captures its own copy of the path or
 * texts, so the source does not depend on the caller's arguments staying alive. A text is fetched
 * when Load is called, not when the source is made.
 */
#include "game/tables/FTableSource.h"

#include <fstream>
#include <iterator>

#include "engine/assets/Resources.h"

FTableSource::FTableSource(Loader loader, std::string description)
    : _Loader(std::move(loader)), _Description(std::move(description)) {}

FTableSource FTableSource::FromResources(std::string TablePath) {
    return FTableSource(
        [TablePath](std::string_view name) -> std::optional<Text> {
            // No separator is added, so TablePath must end in its own slash: "Datatable/" and
            // "buff" give "Datatable/buff".
            std::optional<std::string> text = qv::Resources::LoadText(TablePath + std::string(name));
            if (!text) return std::nullopt;
            return Text{std::move(*text), std::string(name) + " [TextAsset]"};
        },
        "resources " + TablePath);
}

FTableSource FTableSource::FromFolder(std::filesystem::path folder) {
    return FTableSource(
        [folder](std::string_view name) -> std::optional<Text> {
            const std::filesystem::path path = folder / (std::string(name) + ".csv");
            std::ifstream file(path, std::ios::binary);
            if (!file) return std::nullopt;
            std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            // Reaching the end of the file does not set bad(), so only a real read error drops the
            // text.
            if (file.bad()) return std::nullopt;
            return Text{std::move(content), path.string()};
        },
        "folder " + folder.string());
}

FTableSource FTableSource::FromTexts(std::map<std::string, std::string, std::less<>> texts) {
    return FTableSource(
        [texts = std::move(texts)](std::string_view name) -> std::optional<Text> {
            auto it = texts.find(name);
            if (it == texts.end()) return std::nullopt;
            return Text{it->second, std::string(name) + ".csv"};
        },
        "memory");
}
