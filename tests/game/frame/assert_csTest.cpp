/*
 * Checks the text the assertion helper writes to the error log: which calls report at all, how
 * each message begins, and whether the stack trace after the bracket starts at the caller. One
 * test walks a table of call forms and the other reports from a function with a known name.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/Log.h"
#include "game/frame/assert_cs.h"

// Outside the unnamed namespace: the trace can only name functions the program exports.
namespace assert_cs_test {
// Work after the report keeps this frame on the stack (no tail call).
volatile int reports = 0;
// Inlining would remove this function's own frame, and the trace could then not name it.
[[gnu::noinline]] void ReportFromAKnownPlace() {
    assert_cs::msg("from a known place");
    reports = reports + 1;
}
}  // namespace assert_cs_test

namespace {

// The smallest engine object, enough to reach the overloads that take an object pointer or a
// handle.
struct Node : qv::Object {};

TEST(assert_cs, MessageFormsAndOnlyFailedChecksReport) {
    const Node node;
    const Node* none = nullptr;
    struct Case {
        const char* what;
        // Lambdas without captures convert to plain function pointers, so the live object and the
        // null one come in as parameters.
        void (*report)(const Node*, const Node*);
        const char* prefix;  // empty: nothing is reported
    };
    const Case cases[] = {
        {"set(false, msg)", [](const Node*, const Node*) { assert_cs::set(false, "값이 없음"); },
         "Assert : 값이 없음 ["},
        {"set(true, msg)", [](const Node*, const Node*) { assert_cs::set(true, "never"); }, ""},
        {"set(false)", [](const Node*, const Node*) { assert_cs::set(false); }, "Assert !! ["},
        {"set(none, msg)", [](const Node*, const Node* n) { assert_cs::set(n, "none here"); }, "Assert : none here ["},
        {"set(object, msg)", [](const Node* o, const Node*) { assert_cs::set(o, "never"); }, ""},
        {"set(none)", [](const Node*, const Node* n) { assert_cs::set(n); }, "Assert !! ["},
        {"set(empty handle)", [](const Node*, const Node*) { assert_cs::set(qv::Ref<Node>()); }, "Assert !! ["},
        {"msg(text)", [](const Node*, const Node*) { assert_cs::msg("plain text"); }, "plain text ["},
        {"msg()", [](const Node*, const Node*) { assert_cs::msg(); }, "Error~!! ["},
        {"def(name)", [](const Node*, const Node*) { assert_cs::def("Lobby"); }, "Default 정의 안됨 : Lobby ["},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of errors belongs to that case alone.
        qv::LogCapture log;
        c.report(&node, none);
        const auto errors = log.Errors();
        // Checks that hold must leave the log empty; there is no message to examine.
        if (!*c.prefix) {
            EXPECT_TRUE(errors.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_TRUE(errors[0].starts_with(c.prefix)) << c.what << ": " << errors[0];
        EXPECT_TRUE(errors[0].ends_with("]")) << c.what;
    }
}

TEST(assert_cs, TheTraceNamesTheCallerAndNotTheReporter) {
    qv::LogCapture log;
    assert_cs_test::ReportFromAKnownPlace();
    ASSERT_EQ(log.Errors().size(), 1u);
    const std::string text = log.Errors()[0];
    // Everything after the first bracket. Without one, find gives npos, npos + 1 wraps to 0 and
    // the whole text is searched, so the next check fails and prints it.
    const std::string trace = text.substr(text.find('[') + 1);
    EXPECT_TRUE(trace.starts_with("assert_cs_test::ReportFromAKnownPlace()")) << trace;
    // The helper's own frames must be cut off, or each report would point to the helper first.
    EXPECT_EQ(trace.find("assert_cs::"), std::string::npos) << trace;
    EXPECT_NE(trace.find('\n'), std::string::npos) << "one frame a line";
}

}  // namespace
