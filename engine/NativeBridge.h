#pragma once
// The application's "Java side". Static methods are looked up by (class path, method name,
// JNI signature) at every call; here they are C++ handlers that the host program and tests
// register. A call to a method that is not registered does nothing, returns the default of
// its result type (false, 0, 0.0, "") and logs the missing method once. Every call, found or
// not, is appended to a call log that tests read. Registry and log are thread-safe; a
// handler runs outside the lock, on the calling thread.
//
// Native callbacks arriving on another thread hand their work to the main thread with
// postToMainThread; it runs at the start of a later frame, in arrival order.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class NativeBridge {
public:
    // The Java types the bridges pass: none (a void result), boolean, int, long, float,
    // double and String.
    using Value = std::variant<std::monostate, bool, int, int64_t, float, double, std::string>;
    using Args = std::vector<Value>;
    using Handler = std::function<Value(const Args& args)>;

    struct Call {
        std::string className;
        std::string methodName;
        std::string signature;
        // Strings as they are, ints and longs in decimal, bools "true"/"false", floats and
        // doubles as printf "%g".
        std::vector<std::string> args;
        bool found = false;
    };

    // Replaces a handler registered under the same key.
    static void registerStaticMethod(const std::string& className, const std::string& methodName,
                                     const std::string& signature, Handler handler);
    // Whether the method exists; logs a missing one (once per key) but is not a call.
    static bool getStaticMethodInfo(const std::string& className, const std::string& methodName,
                                    const std::string& signature);

    template <typename... A>
    static void callStaticVoidMethod(const std::string& cls, const std::string& method,
                                     const std::string& sig, A&&... args) {
        invoke(cls, method, sig, Args{toValue(std::forward<A>(args))...});
    }
    template <typename... A>
    static bool callStaticBoolMethod(const std::string& cls, const std::string& method,
                                     const std::string& sig, A&&... args) {
        return as<bool>(invoke(cls, method, sig, Args{toValue(std::forward<A>(args))...}), cls, method, sig);
    }
    template <typename... A>
    static int callStaticIntMethod(const std::string& cls, const std::string& method,
                                   const std::string& sig, A&&... args) {
        return as<int>(invoke(cls, method, sig, Args{toValue(std::forward<A>(args))...}), cls, method, sig);
    }
    template <typename... A>
    static int64_t callStaticLongMethod(const std::string& cls, const std::string& method,
                                        const std::string& sig, A&&... args) {
        return as<int64_t>(invoke(cls, method, sig, Args{toValue(std::forward<A>(args))...}), cls, method, sig);
    }
    template <typename... A>
    static float callStaticFloatMethod(const std::string& cls, const std::string& method,
                                       const std::string& sig, A&&... args) {
        return as<float>(invoke(cls, method, sig, Args{toValue(std::forward<A>(args))...}), cls, method, sig);
    }
    template <typename... A>
    static double callStaticDoubleMethod(const std::string& cls, const std::string& method,
                                         const std::string& sig, A&&... args) {
        return as<double>(invoke(cls, method, sig, Args{toValue(std::forward<A>(args))...}), cls, method, sig);
    }
    template <typename... A>
    static std::string callStaticStringMethod(const std::string& cls, const std::string& method,
                                              const std::string& sig, A&&... args) {
        return as<std::string>(invoke(cls, method, sig, Args{toValue(std::forward<A>(args))...}), cls, method, sig);
    }

    // Thread-safe; delegates to the director's main-thread queue.
    static void postToMainThread(std::function<void()> fn);

    // The most recent calls: a game left running for hours must not grow, so once the log
    // holds kCallLogLimit entries the older half is dropped.
    static constexpr size_t kCallLogLimit = 10000;
    static std::vector<Call> getCallLog();
    static void clearCallLog();
    // Empty registry, empty log, missing methods logged afresh.
    static void resetForTests();

    // Renders a value the way the call log does.
    static std::string toString(const Value& value);

private:
    // Returns the handler's result, or an empty value when the method is missing.
    static Value invoke(const std::string& cls, const std::string& method, const std::string& sig,
                        Args args);
    // A result of another type than the call expects (a handler mistake) gives the default
    // and a log line.
    template <typename T>
    static T as(const Value& value, const std::string& cls, const std::string& method,
                const std::string& sig) {
        if (const T* v = std::get_if<T>(&value)) return *v;
        if (!std::holds_alternative<std::monostate>(value)) reportWrongResult(cls, method, sig);
        return T{};
    }
    static void reportWrongResult(const std::string& cls, const std::string& method,
                                  const std::string& sig);

    static Value toValue(const std::string& v) { return v; }
    static Value toValue(const char* v) { return std::string(v ? v : ""); }
    static Value toValue(bool v) { return v; }
    static Value toValue(int v) { return v; }
    static Value toValue(long v) { return static_cast<int64_t>(v); }
    static Value toValue(long long v) { return static_cast<int64_t>(v); }
    static Value toValue(float v) { return v; }
    static Value toValue(double v) { return v; }
};

}  // namespace engine
