/*
 * Turns C++ member pointers into the type-erased entries of a TypeInfo, so that content can be
 * read, copied, checked and called by name. A describe function gets a TypeBuilder and chains
 * Base, Field, Method and Validate, which write straight into the TypeInfo. Field wraps its member
 * in a MemberField, which passes the work to the FieldCodec of the member's type. Method wraps its
 * function in a call that converts an EventArgument through ArgumentOf. Mistakes in a registration
 * stop the compiler or throw std::logic_error.
 */
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/content/FieldCodec.h"
#include "platform/content/TypeInfo.h"
#include "platform/content/TypeRegistry.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/MethodRegistry.h"

namespace Platform {

// A registered field: a member of T of type M.
template <class T, class M>
class MemberField final : public FieldAccess {
public:
    explicit MemberField(M T::*member) : _member(member) {}
    // `self` must have been a T* when it became a void*, because the cast back adjusts nothing.
    // That is why TypeInfo moves the pointer through toBase before it touches a base's fields.
    void Read(const nlohmann::json& value, void* self, ReadContext& context) const override {
        FieldCodec<M>::Read(value, static_cast<T*>(self)->*_member, context);
    }
    void Copy(const void* source, void* target, const CloneMap& map) const override {
        FieldCodec<M>::Copy(static_cast<const T*>(source)->*_member, static_cast<T*>(target)->*_member, map);
    }
    std::string TypeName() const override { return FieldCodec<M>::TypeName(); }
    nlohmann::json Schema() const override { return Detail::SchemaOf<M>(); }
    std::optional<bool> IsSet(const void* self) const override {
        if constexpr (IsReference)
            return static_cast<bool>(static_cast<const T*>(self)->*_member);
        else
            return std::nullopt;
    }
    // The value goes through double, so integers beyond 2^53 may be rounded before a range check
    // sees them.
    std::optional<double> NumberValue(const void* self) const override {
        if constexpr (IsNumber)
            return static_cast<double>(static_cast<const T*>(self)->*_member);
        else
            return std::nullopt;
    }
    // bool counts as arithmetic in C++, so it is taken out by hand; a range on a bool field is
    // refused in Field.
    static constexpr bool IsNumber = std::is_arithmetic_v<M> && !std::is_same_v<M, bool>;
    // A reference is recognised by its conversion to bool, explicit or not, which covers raw
    // pointers and TemplateRef. std::string has no such conversion, so Field refuses "required" on
    // a string.
    static constexpr bool IsReference = !std::is_arithmetic_v<M> && requires(const M& value) {
        static_cast<bool>(value);
    };
    const std::string* StringValue(const void* self) const override {
        if constexpr (std::is_same_v<M, std::string>)
            return &(static_cast<const T*>(self)->*_member);
        else
            return nullptr;
    }

private:
    M T::*_member;
};

namespace Detail {

// Left undefined, so passing Method something that matches none of the forms below fails to
// compile. const and noexcept are part of a member function's type, hence one form for each
// combination, all inheriting from the plain one.
template <class F>
struct MemberFunction;
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...)> {
    using Class = C;
    using Arguments = std::tuple<A...>;
    static constexpr std::size_t arity = sizeof...(A);
};
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...) const> : MemberFunction<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...) noexcept> : MemberFunction<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...) const noexcept> : MemberFunction<R (C::*)(A...)> {};

// void stands for "not an object", which ArgumentOf::Kind tests. For a pointer the const is
// dropped, so const Asset* and Asset* both give Asset.
template <class T>
struct ObjectTarget {
    using Type = void;
};
template <class T>
struct ObjectTarget<T*> {
    using Type = std::remove_cv_t<T>;
};
template <class T>
struct ObjectTarget<Handle<T>> {
    using Type = T;
};

// What an event argument must be for a parameter of type P.
template <class P>
struct ArgumentOf {
    using Value = std::remove_cvref_t<P>;
    // bool is tested before the integral types because it is one of them; the other way round, a
    // bool parameter would be taken for an Int. Enums and other classes reach the static_assert.
    static constexpr ArgumentKind Kind() {
        if constexpr (std::is_same_v<Value, bool>)
            return ArgumentKind::Bool;
        else if constexpr (std::is_integral_v<Value>)
            return ArgumentKind::Int;
        else if constexpr (std::is_floating_point_v<Value>)
            return ArgumentKind::Float;
        else if constexpr (std::is_same_v<Value, std::string> || std::is_same_v<Value, std::string_view>)
            return ArgumentKind::String;
        else if constexpr (!std::is_void_v<typename ObjectTarget<Value>::Type>)
            return ArgumentKind::Object;
        else
            static_assert(sizeof(P) == 0,
                          "an event method takes no argument or one int, float, string, bool or object");
    }
    using Target = typename ObjectTarget<Value>::Type;

    // std::get throws when the argument holds another type, so the caller must supply the kind
    // that MethodInfo::argument announces: a float parameter does not accept an int. Integers
    // arrive as 32 bits and are cast to the parameter's type, so 300 becomes 44 for an 8-bit
    // unsigned one. A string_view parameter points into the argument and is valid while that
    // lives.
    static Value Convert(const EventArgument& argument) {
        if constexpr (Kind() == ArgumentKind::Bool)
            return std::get<bool>(argument);
        else if constexpr (Kind() == ArgumentKind::Int)
            return static_cast<Value>(std::get<std::int32_t>(argument));
        else if constexpr (Kind() == ArgumentKind::Float)
            return static_cast<Value>(std::get<float>(argument));
        else if constexpr (Kind() == ArgumentKind::String)
            return Value(std::get<std::string>(argument));
        else {
            // Unlike the branches above, this one does not throw. An argument of another type, an
            // empty handle or an object of the wrong kind gives the method a null pointer or a
            // handle made from null.
            const auto* handle = std::get_if<Handle<EngineObject>>(&argument);
            auto* target = handle ? dynamic_cast<Target*>(handle->Get()) : nullptr;
            if constexpr (std::is_pointer_v<Value>)
                return target;
            else
                return Value(target);
        }
    }
};

template <>
struct ArgumentOf<void> {
    static constexpr ArgumentKind Kind() { return ArgumentKind::None; }
};

}  // namespace Detail

// Lists the fields and methods of one kind inside its Describe function.
template <class T>
class TypeBuilder {
public:
    // Keeps a reference, so the TypeInfo must outlive the builder.
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    // The kind inherits B's fields and methods; B must be registered first
    // (a module's RegisterXxxTypes may simply call the one that registers B).
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>: T must derive from B");
        const TypeInfo* base = TypeRegistry::Instance().Find(typeid(B));
        if (!base)
            throw std::logic_error("register " + TypeRegistry::Instance().NameOf(typeid(B)) + " before " + _info.name +
                                   ", which names it as its base");
        _info.base = base;
        // The pointer becomes a T* first so that the compiler can add B's offset. If B sits 16
        // bytes into T, the result is 16 bytes further on; a direct cast from void* to B* would
        // miss that.
        _info.toBase = [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); };
        // Behaviours need the same link in MethodRegistry, because Method also registers their
        // methods without an argument there.
        if constexpr (std::is_base_of_v<Behaviour, B>) MethodRegistry::Instance().SetBase(typeid(T), typeid(B));
        return *this;
    }

    // `member` may be declared in a base class of T. Attributes are
    // Platform::FieldAttribute values (label, draw-if, unique key...).
    template <class M, class U, class... Attributes>
    TypeBuilder& Field(std::string name, M U::*member, Attributes&&... attributes) {
        static_assert(std::is_base_of_v<U, T>, "Field: the member must belong to the kind or a base of it");
        // The null object keeps FindField from calling toBase, as there is no instance yet. The
        // search covers the bases named so far, so a clash with a base is caught here if Base was
        // called first, otherwise in TypeRegistry::Finish.
        if (void* unused = nullptr; _info.FindField(name, unused))
            throw std::logic_error(_info.name + " registers the field \"" + name + "\" twice");
        // Runs before the field is stored, so that whatever the codec registers in Prepare is
        // there by the time values are read.
        Detail::PrepareField<M>();
        FieldInfo field;
        field.name = std::move(name);
        (field.attributes.push_back(FieldAttribute(std::forward<Attributes>(attributes))), ...);
        // The field is still a local at this point, so a throw from either check leaves the kind's
        // field list as it was.
        if (field.FindAttribute("required") && !MemberField<T, M>::IsReference)
            throw std::logic_error(_info.name + "." + field.name + " is marked required but is no reference");
        if (field.FindAttribute("range") && !MemberField<T, M>::IsNumber)
            throw std::logic_error(_info.name + "." + field.name + " has a range but is no number");
        // A pointer to a member of U converts to one of T, so the access starts from a T* even
        // when U is a base that is not registered as a kind.
        field.access = std::make_unique<MemberField<T, M>>(static_cast<M T::*>(member));
        _info.fields.push_back(std::move(field));
        return *this;
    }

    // A method callable from inspector events with no argument or one (int,
    // float, string, bool, a pointer or handle to an object or asset).
    // Behaviours' methods without an argument also serve Behaviour::Invoke.
    template <class F>
    TypeBuilder& Method(std::string name, F method) {
        static_assert(std::is_base_of_v<EngineObject, T>, "only components and assets have methods");
        using Traits = Detail::MemberFunction<F>;
        static_assert(std::is_base_of_v<typename Traits::Class, T>, "Method: the method must belong to the kind");
        static_assert(Traits::arity <= 1, "an event method takes at most one argument");
        MethodInfo info;
        info.name = name;
        if constexpr (Traits::arity == 0) {
            info.argument = ArgumentKind::None;
            // The cast of a reference throws std::bad_cast when the object is not a T, so the
            // method does not run on a foreign object.
            info.call = [method](EngineObject& self, const EventArgument&) { (dynamic_cast<T&>(self).*method)(); };
            if constexpr (std::is_base_of_v<Behaviour, T>)
                MethodRegistry::Instance().Register(typeid(T), name,
                                                    [method](Behaviour& self) { (static_cast<T&>(self).*method)(); });
        } else {
            using Argument = Detail::ArgumentOf<std::tuple_element_t<0, typename Traits::Arguments>>;
            info.argument = Argument::Kind();
            if constexpr (Argument::Kind() == ArgumentKind::Object) {
                using Target = typename Argument::Target;
                static_assert(std::is_base_of_v<EngineObject, Target>, "object arguments are engine objects");
                // Filled in for object parameters alone; for other arguments objectKind stays void
                // and objectMatches stays empty, so look at `argument` before calling it.
                info.objectKind = typeid(Target);
                info.objectIsAsset = std::is_base_of_v<Asset, Target>;
                info.objectMatches = [](const EngineObject& object) {
                    return dynamic_cast<const Target*>(&object) != nullptr;
                };
            }
            info.call = [method](EngineObject& self, const EventArgument& argument) {
                (dynamic_cast<T&>(self).*method)(Argument::Convert(argument));
            };
        }
        // A second registration under the same name replaces the first in place. A base's method
        // of that name is left alone, but FindMethod meets the derived kind first and so returns
        // this one.
        for (auto& existing : _info.methods)
            if (existing.name == info.name) {
                existing = std::move(info);
                return *this;
            }
        _info.methods.push_back(std::move(info));
        return *this;
    }

    // check(const T&, ReadContext&) runs after every load of an object of
    // this kind (and of kinds derived from it); report with
    // context.FieldError(field, message).
    template <class F>
    TypeBuilder& Validate(F check) {
        // The cast relies on TypeInfo::Validate having moved the pointer to the kind that owns the
        // validator.
        _info.validators.push_back(
            [check](const void* self, ReadContext& context) { check(*static_cast<const T*>(self), context); });
        return *this;
    }

    const TypeInfo& Info() const { return _info; }

private:
    TypeInfo& _info;
};

}  // namespace Platform
