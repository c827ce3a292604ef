#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"

// Failure reports: each goes to the engine's error log with the caller's stack trace, and play
// goes on.
class assert_cs {
public:
    static void set(bool comparison, std::string_view message);
    static void set(bool comparison);
    // The object forms report when the object is none.
    template <class T>
    static void set(const T* comparison, std::string_view message) {
        set(comparison != nullptr, message);
    }
    template <class T>
    static void set(const T* comparison) {
        set(comparison != nullptr);
    }
    template <class T>
    static void set(const qv::Ref<T>& comparison, std::string_view message) {
        set(static_cast<bool>(comparison), message);
    }
    template <class T>
    static void set(const qv::Ref<T>& comparison) {
        set(static_cast<bool>(comparison));
    }
    static void set(std::nullptr_t, std::string_view message) { set(false, message); }
    static void set(std::nullptr_t) { set(false); }

    static void msg(std::string_view message);
    static void msg();
    // A selection by value met a value without a case; `name` is the value's name.
    static void def(std::string_view name);

    // The calling stack, one frame a line, innermost first, without the reporter's own frames.
    static std::string StackTrace(int skipFrames = 0);

private:
    static void _Report(std::string_view head);
};
