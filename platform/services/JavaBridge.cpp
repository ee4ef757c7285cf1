/*
 * Looks up registered class definitions by name and runs their static methods as native callbacks.
 * A JavaClass resolves its definition once, when constructed, and keeps a pointer into the current
 * runtime's bridge, so it must not be used after that bridge is gone. Failures surface as
 * JavaException with text that begins with the matching Java exception name.
 */
#include "platform/services/JavaBridge.h"

#include "platform/runtime/Runtime.h"

namespace Platform::Services {

namespace {
const JavaClassDefinition& RequireClass(std::string_view className) {
    const JavaClassDefinition* definition = JavaBridge::Instance().FindClass(className);
    if (!definition)
        throw JavaException("java.lang.ClassNotFoundException: Java class not found: " + std::string(className));
    return *definition;
}
}  // namespace

JavaBridge& JavaBridge::Instance() { return Runtime::Current().GetService<JavaBridge>(); }

void JavaBridge::RegisterClass(std::string className, JavaClassDefinition definition) {
    // Registering a name again replaces the definition in place, so handles already open on that
    // class call the new methods; adding other classes leaves their pointers valid.
    _classes.insert_or_assign(std::move(className), std::move(definition));
}

const JavaClassDefinition* JavaBridge::FindClass(std::string_view className) const {
    const auto found = _classes.find(className);
    return found == _classes.end() ? nullptr : &found->second;
}

JavaClass::JavaClass(std::string className)
    : _className(std::move(className)), _definition(&RequireClass(_className)) {}

JavaValue JavaClass::CallStatic(std::string_view method, std::span<const JavaValue> arguments) {
    if (!_definition)
        throw JavaException("java.lang.IllegalStateException: the handle to " + _className + " is released");
    const auto found = _definition->staticMethods.find(method);
    if (found == _definition->staticMethods.end())
        throw JavaException("java.lang.NoSuchMethodError: no static method " + std::string(method) + " in " +
                            _className);
    return found->second(arguments);
}

JavaObject::JavaObject(std::string className, std::vector<JavaValue> constructorArguments) {
    // Called only for its exception, and before className is moved from below.
    RequireClass(className);
    _instance =
        std::make_shared<const JavaInstance>(JavaInstance{std::move(className), std::move(constructorArguments)});
}

}  // namespace Platform::Services
