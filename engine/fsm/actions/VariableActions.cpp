// Built-in actions that set and compare number and boolean variables.
#include <cmath>

#include "engine/fsm/FsmActionRegistry.h"

namespace qv {
namespace {

// Writes `value` into `variable` once, or every frame.
template <class T>
class SetVariableAction : public FsmEveryFrameAction {
public:
    FsmValue<T> variable;
    FsmValue<T> value = T{};

protected:
    // Value is read anew on each run, so with `everyFrame` set the variable is rewritten from the
    // current value every time.
    void Run() override { variable.Set(value.Value()); }
};

// The target goes through VariableSetting and the source through plain Setting. One function
// template serves every T, so all the Set actions take the same setting names.
template <class T>
void DescribeSet(FsmActionBuilder<SetVariableAction<T>>& a) {
    a.VariableSetting("variable", &SetVariableAction<T>::variable)
        .Setting("value", &SetVariableAction<T>::value)
        .Setting("everyFrame", &SetVariableAction<T>::everyFrame);
}

// Compares `a` with `b` and sends `equal`, `less` or `greater` (a below b is "less").
template <class T>
class CompareAction : public FsmEveryFrameAction {
public:
    FsmValue<T> a = T{};
    FsmValue<T> b = T{};
    float tolerance = 0;  // floats within it count as equal
    FsmEvent equal, less, greater;

protected:
    void Run() override {
        // Both operands are read once, so the tolerance test and the ordering test below judge the
        // same pair.
        const T x = a.Value(), y = b.Value();
        // The subtraction is done in double because the difference of two far-apart ints can
        // overflow int. The bound is inclusive: 2.0 against 2.25 with tolerance 0.25 sends
        // `equal`, with tolerance 0.2 it sends `less`.
        if (std::abs(static_cast<double>(x) - static_cast<double>(y)) <= tolerance) SendEvent(equal);
        else SendEvent(x < y ? less : greater);
    }
};

template <class T>
void DescribeCompare(FsmActionBuilder<CompareAction<T>>& a) {
    a.Setting("a", &CompareAction<T>::a)
        .Setting("b", &CompareAction<T>::b)
        .Setting("equal", &CompareAction<T>::equal)
        .Setting("less", &CompareAction<T>::less)
        .Setting("greater", &CompareAction<T>::greater)
        .Setting("everyFrame", &CompareAction<T>::everyFrame);
    // Only floating-point versions offer the setting; for int the tolerance stays 0, so just
    // identical values count as equal.
    if constexpr (std::is_floating_point_v<T>) a.Setting("tolerance", &CompareAction<T>::tolerance);
}

// Compares two booleans and sends `equal` or `notEqual`.
class CompareBoolAction : public FsmEveryFrameAction {
public:
    FsmBool a = false;
    // With `b` left at true, the action tests `a` alone: true sends `equal`, false sends
    // `notEqual`.
    FsmBool b = true;
    FsmEvent equal, notEqual;

protected:
    void Run() override { SendEvent(a.Value() == b.Value() ? equal : notEqual); }
};

// The initializers do the registering, during static initialization; the array's values are never
// read. A further T needs its own line here under a unique name.
[[maybe_unused]] const bool kRegistered[] = {
    FsmActionRegistry::Register<SetVariableAction<float>>("SetFloat", &DescribeSet<float>),
    FsmActionRegistry::Register<SetVariableAction<int>>("SetInt", &DescribeSet<int>),
    FsmActionRegistry::Register<SetVariableAction<bool>>("SetBool", &DescribeSet<bool>),
    FsmActionRegistry::Register<CompareAction<float>>("CompareFloat", &DescribeCompare<float>),
    FsmActionRegistry::Register<CompareAction<int>>("CompareInt", &DescribeCompare<int>),
};

}  // namespace

QV_FSM_ACTION_AS(CompareBoolAction, "CompareBool") {
    a.Setting("a", &CompareBoolAction::a)
        .Setting("b", &CompareBoolAction::b)
        .Setting("equal", &CompareBoolAction::equal)
        .Setting("notEqual", &CompareBoolAction::notEqual)
        .Setting("everyFrame", &CompareBoolAction::everyFrame);
}

}  // namespace qv
