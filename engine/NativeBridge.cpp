/*
 * Keeps a table of handlers keyed by class, method and signature, and routes calls to them by that
 * exact key. A typed call from the header goes through invoke, which copies the handler and
 * records the call under the lock, then runs the copy with the lock released. One mutex guards the
 * handlers, the call log and the set of missing keys already reported.
 */
#include "engine/NativeBridge.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {
namespace {

const char* const kTag = "NativeBridge";

using Key = std::tuple<std::string, std::string, std::string>;

struct Registry {
    std::mutex mutex;
    std::map<Key, NativeBridge::Handler> handlers;
    std::vector<NativeBridge::Call> log;
    std::set<Key> reportedMissing;
};

Registry& registry() {
    // Never deleted, so handlers and log stay usable while other static objects are destroyed at
    // exit.
    static Registry* instance = new Registry();
    return *instance;
}

std::string describe(const Key& key) {
    // The key ("app/Main", "start", "()V") reads "app/Main.start()V".
    return std::get<0>(key) + "." + std::get<1>(key) + std::get<2>(key);
}

// Logs a missing method the first time it is asked for; later lookups stay quiet so a
// bridge called every frame does not flood the log.
void reportMissing(Registry& r, const Key& key) {
    bool first;
    {
        // Taken here and dropped before logging; callers must not hold it, as the mutex is not
        // recursive.
        std::lock_guard<std::mutex> lock(r.mutex);
        first = r.reportedMissing.insert(key).second;
    }
    if (first) log::warn(kTag, "no static method " + describe(key));
}

}  // namespace

std::string NativeBridge::toString(const Value& value) {
    struct Render {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return (*this)(static_cast<double>(v)); }
        // Six significant digits: 0.5 gives "0.5" and 1234567.0 gives "1.23457e+06".
        std::string operator()(double v) const {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%g", v);
            return buffer;
        }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Render{}, value);
}

void NativeBridge::registerStaticMethod(const std::string& className, const std::string& methodName,
                                        const std::string& signature, Handler handler) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.handlers[Key{className, methodName, signature}] = std::move(handler);
}

bool NativeBridge::getStaticMethodInfo(const std::string& className, const std::string& methodName,
                                       const std::string& signature) {
    Registry& r = registry();
    Key key{className, methodName, signature};
    bool found;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        found = r.handlers.count(key) != 0;
    }
    if (!found) reportMissing(r, key);
    return found;
}

NativeBridge::Value NativeBridge::invoke(const std::string& cls, const std::string& method,
                                         const std::string& sig, Args args) {
    Registry& r = registry();
    Key key{cls, method, sig};
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.handlers.find(key);
        // Copied, so the handler can register, replace or call methods itself while it runs
        // without waiting on this lock.
        if (it != r.handlers.end()) handler = it->second;
        Call call{cls, method, sig, {}, static_cast<bool>(handler)};
        for (const Value& arg : args) call.args.push_back(toString(arg));
        // At 10000 entries the oldest 5000 go, so the log holds 5001 after this call. Dropping
        // half at a time keeps the costly shift of the vector's front rare.
        if (r.log.size() >= kCallLogLimit) r.log.erase(r.log.begin(), r.log.begin() + kCallLogLimit / 2);
        // Recorded before the handler runs, so calls the handler makes come later in the log.
        r.log.push_back(std::move(call));
    }
    if (!handler) {
        reportMissing(r, key);
        return Value{};
    }
    return handler(args);
}

void NativeBridge::reportWrongResult(const std::string& cls, const std::string& method, const std::string& sig) {
    // Logged at every such call, unlike a missing method.
    log::warn(kTag, "static method " + describe(Key{cls, method, sig}) + " returned another type; using the default");
}

void NativeBridge::postToMainThread(std::function<void()> fn) {
    Director::getInstance()->runOnMainThread(std::move(fn));
}

std::vector<NativeBridge::Call> NativeBridge::getCallLog() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // A copy made under the lock, so the caller can read it while calls go on.
    return r.log;
}

void NativeBridge::clearCallLog() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.log.clear();
}

void NativeBridge::resetForTests() {
    Registry& r = registry();
    std::map<Key, Handler> dropped;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        dropped.swap(r.handlers);
        r.log.clear();
        r.reportedMissing.clear();
    }
    // `dropped` is destroyed outside the lock, in case a handler's captures call back in.
}

}  // namespace engine
