#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform::Services {

// A Java exception seen from native code, e.g. a class that is not in the build.
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct JavaInstance;

// What crosses the bridge: Java primitives, strings, string arrays and objects.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, double, std::string, std::vector<std::string>,
                               std::shared_ptr<const JavaInstance>>;

// A Java object on the far side: its class and the arguments it was made with.
struct JavaInstance {
    std::string className;
    std::vector<JavaValue> constructorArguments;
};

using JavaStaticMethod = std::function<JavaValue(std::span<const JavaValue> arguments)>;

struct JavaClassDefinition {
    std::map<std::string, JavaStaticMethod, std::less<>> staticMethods;
};

// The Java classes reachable from native code. On the desktop none exist, so
// every handle fails with "Java class not found"; tests and device builds
// register the classes they provide. Each runtime has a bridge of its own.
class JavaBridge {
public:
    // The bridge of the current runtime.
    static JavaBridge& Instance();
    void RegisterClass(std::string className, JavaClassDefinition definition);
    const JavaClassDefinition* FindClass(std::string_view className) const;

private:
    std::map<std::string, JavaClassDefinition, std::less<>> _classes;
};

// A handle to a Java class, for calling its static methods. Opening one for a
// class that does not exist throws JavaException; so does calling a method
// the class lacks. Released when disposed or destroyed.
class JavaClass {
public:
    explicit JavaClass(std::string className);

    const std::string& ClassName() const { return _className; }
    JavaValue CallStatic(std::string_view method, std::span<const JavaValue> arguments);
    template <class... Args>
    JavaValue CallStatic(std::string_view method, Args&&... arguments) {
        const JavaValue values[] = {JavaValue(std::forward<Args>(arguments))..., JavaValue()};
        return CallStatic(method, std::span<const JavaValue>(values, sizeof...(Args)));
    }
    void Dispose() { _definition = nullptr; }

private:
    std::string _className;
    const JavaClassDefinition* _definition;
};

// A new Java object of an existing class.
class JavaObject {
public:
    JavaObject(std::string className, std::vector<JavaValue> constructorArguments);

    // The object as an argument of a Java call; empty once disposed.
    JavaValue Value() const { return _instance; }
    void Dispose() { _instance.reset(); }

private:
    std::shared_ptr<const JavaInstance> _instance;
};

}  // namespace Platform::Services
