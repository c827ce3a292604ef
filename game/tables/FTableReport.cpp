/*
 * Writes each report as one line of the engine's error log; the source_location overloads turn
 * their position into text and pass it on.
 */
#include "game/tables/FTableReport.h"

#include "engine/core/Log.h"

void FTableReport::Assert(std::string_view message, std::string_view where) {
    // FTableChecker takes this form apart again to find the cell, so change both together.
    qv::Log::Error("Assert : " + std::string(message) + " [" + std::string(where) + "]");
}

void FTableReport::Assert(std::string_view message, const std::source_location& at) { Assert(message, Where(at)); }

void FTableReport::AssertPlain(std::string_view where) {
    qv::Log::Error("Assert !! [" + std::string(where) + "]");
}

void FTableReport::AssertPlain(const std::source_location& at) { AssertPlain(Where(at)); }

void FTableReport::Default(std::string_view name, std::string_view where) {
    qv::Log::Error("Default 정의 안됨 : " + std::string(name) + " [" + std::string(where) + "]");
}

std::string FTableReport::Where(const std::source_location& at) {
    // Cuts at the last "game/"; a path without it stays whole.
    std::string_view file = at.file_name();
    // Repository-relative: the build machine's folders mean nothing in a report.
    if (std::size_t pos = file.rfind("game/"); pos != std::string_view::npos) file.remove_prefix(pos);
    return std::string(file) + ":" + std::to_string(at.line());
}
