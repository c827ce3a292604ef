/*
 * Turns a failed check into one error-log entry: the overloads choose a head text and hand it to
 * _Report, which adds the trimmed call stack in brackets. Nothing here throws or stops the
 * program, so a caller goes on with the failed condition and has to cope with it itself.
 */
#include "game/frame/assert_cs.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/StackTrace.h"

std::string assert_cs::StackTrace(int skipFrames) {
    const std::vector<std::string> readable = qv::CallStackFrames(skipFrames);
    // The reporter's own frames are left out, with anything above them (a sanitizer's backtrace interceptor).
    auto isReporter = [](const std::string& frame) { return frame.starts_with("assert_cs::"); };
    auto first = std::find_if(readable.begin(), readable.end(), isReporter);
    // With no reporter frame in the list, the search restarts at the top, so the whole stack is
    // kept instead of an empty trace.
    if (first == readable.end()) first = readable.begin();
    first = std::find_if_not(first, readable.end(), isReporter);
    std::string trace;
    for (auto frame = first; frame != readable.end(); ++frame) {
        if (!trace.empty()) trace += '\n';
        trace += *frame;
    }
    return trace;
}

void assert_cs::_Report(std::string_view head) { qv::Log::Error(std::string(head) + " [" + StackTrace() + "]"); }

void assert_cs::set(bool comparison, std::string_view message) {
    if (!comparison) _Report("Assert : " + std::string(message));
}

void assert_cs::set(bool comparison) {
    if (!comparison) _Report("Assert !!");
}

void assert_cs::msg(std::string_view message) { _Report(message); }

void assert_cs::msg() { _Report("Error~!!"); }

void assert_cs::def(std::string_view name) { _Report("Default 정의 안됨 : " + std::string(name)); }
