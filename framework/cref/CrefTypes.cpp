/*
 * Describes the variable types, their loader and the components that show or change them to the
 * platform's TypeRegistry, giving each a name, its fields and its callable methods.
 * RegisterCrefTypes is the way in: it registers CrefBase, then the assets built on it, then the
 * loader, and last the presenters with the UI types they need. The codec at the top adds the one
 * field form defined here, a text that may be null.
 */
#include "framework/cref/CrefTypes.h"

#include "framework/cref/CrefBOOL.h"
#include "framework/cref/CrefBrain.h"
#include "framework/cref/CrefDOUBLE.h"
#include "framework/cref/CrefEvent.h"
#include "framework/cref/CrefFLOAT.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefLONG.h"
#include "framework/cref/CrefListener.h"
#include "framework/cref/CrefLoader.h"
#include "framework/cref/CrefMoneyTextUpdater.h"
#include "framework/cref/CrefSTRING.h"
#include "framework/cref/CrefTextUpdater.h"
#include "framework/cref/CrefTransform.h"
#include "framework/cref/CrefULONG.h"
#include "framework/cref/CrefValueResetter.h"
#include "framework/cref/CrefValueSetter.h"
#include "framework/cref/LevelNumberListener.h"

#include "platform/content/FieldAttribute.h"
#include "platform/content/FieldCodec.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeRegistry.h"
#include "platform/ui/UiTypes.h"

#include <optional>
#include <string>

namespace Platform {

// A text that may be absent: null in the content file. Only CrefSTRING has
// such a field, so its reading lives here.
template <>
struct FieldCodec<std::optional<std::string>> {
    // Null clears the text and a string sets it, even one without characters, so absent and blank
    // stay distinct. Anything else is reported to the context and `out` keeps what it held.
    static void Read(const nlohmann::json& value, std::optional<std::string>& out, ReadContext& context) {
        if (value.is_null()) {
            out.reset();
        } else if (value.is_string()) {
            out = value.get<std::string>();
        } else {
            context.Expected("a string or null", value);
        }
    }
    // A text refers to no other object, so the clone map is not needed and a plain assignment
    // does.
    static void Copy(const std::optional<std::string>& source, std::optional<std::string>& target, const CloneMap&) {
        target = source;
    }
    static void Prepare() {}
    static std::string TypeName() { return "string or null"; }
};

}  // namespace Platform

namespace Nolvo::Cref {

// A struct rather than free functions so that the registered classes can name it as a friend; that
// is how it reaches members such as CrefTransform's private `_defValue`.
struct CrefTypeRegistration {
    template <class Kind>
    static void Value(const char* name) {
        // Kind must derive from CrefBase and have a `_defValue` whose type has a codec. The
        // `template` keyword is required because the builder's type depends on Kind; without it
        // the `<` would be parsed as a comparison.
        Platform::TypeRegistry::Instance().RegisterAsset<Kind>(name, [](Platform::TypeBuilder<Kind>& type) {
            type.template Base<CrefBase>().Field("_defValue", &Kind::_defValue);
        });
    }

    static void Register() {
        Platform::TypeRegistry& registry = Platform::TypeRegistry::Instance();
        // Registered ahead of the types that name it as their base. The methods are virtual where
        // a variable overrides them, so calling Init through this pointer on a CrefTransform runs
        // CrefTransform's own Init.
        registry.RegisterAsset<CrefBase>("CrefBase", [](Platform::TypeBuilder<CrefBase>& type) {
            // The Id names the save file, so it must be unique and a plain file name.
            type.Field("Id", &CrefBase::Id, Platform::FieldAttribute::UniqueKey("Cref"),
                       Platform::FieldAttribute::SafeFileName())
                .Method("Init", &CrefBase::Init)
                .Method("ResetDefaultValue", &CrefBase::ResetDefaultValue)
                .Method("SaveValue", &CrefBase::SaveValue)
                .Method("LoadValue", &CrefBase::LoadValue)
                .Method("OnValueChange", &CrefBase::OnValueChange);
        });
        Value<CrefINT>("CrefINT");
        Value<CrefLONG>("CrefLONG");
        Value<CrefULONG>("CrefULONG");
        Value<CrefFLOAT>("CrefFLOAT");
        Value<CrefDOUBLE>("CrefDOUBLE");
        Value<CrefBOOL>("CrefBOOL");
        Value<CrefSTRING>("CrefSTRING");
        registry.RegisterAsset<CrefTransform>("CrefTransform", [](Platform::TypeBuilder<CrefTransform>& type) {
            type.Base<CrefBase>().Field("_defValue", &CrefTransform::_defValue);
        });
        // An event has no default value to register, so it does not go through Value and adds a
        // method instead.
        registry.RegisterAsset<CrefEvent>("CrefEvent", [](Platform::TypeBuilder<CrefEvent>& type) {
            type.Base<CrefBase>().Method("InvokeEvent", &CrefEvent::InvokeEvent);
        });
        // An asset of its own: it names no CrefBase, so it gets no Id here and its Init is
        // registered separately.
        registry.RegisterAsset<CrefBrain>("CrefBrain", [](Platform::TypeBuilder<CrefBrain>& type) {
            type.Field("allCrefs", &CrefBrain::allCrefs).Method("Init", &CrefBrain::Init);
        });
        registry.RegisterComponent<Helper::CrefLoader>(
            "CrefLoader", [](Platform::TypeBuilder<Helper::CrefLoader>& type) {
                type.Field("crefs", &Helper::CrefLoader::crefs)
                    .Method("LoadAllCrefs", &Helper::CrefLoader::LoadAllCrefs)
                    .Method("SaveAllCrefs", &Helper::CrefLoader::SaveAllCrefs);
            });
        Presenters(registry);
    }

    static void Presenters(Platform::TypeRegistry& registry) {
        using namespace Helper;
        // Comes before the components because their fields refer to UI types: CrefTextUpdater's
        // `_text` is a handle to a TextLabel.
        Platform::RegisterUiTypes();
        // Comes before the two text updaters, which name it as their base.
        registry.RegisterComponent<CrefListener>("CrefListener", [](Platform::TypeBuilder<CrefListener>& type) {
            type.Field("stopListenOnDisable", &CrefListener::stopListenOnDisable)
                .Field("runOnValueChangeOnStart", &CrefListener::runOnValueChangeOnStart)
                .Field("cref", &CrefListener::cref)
                .Field("OnValueChangeUEvent", &CrefListener::OnValueChangeUEvent)
                .Method("OnValueChange", &CrefListener::OnValueChange);
        });
        // Adds only the label. OnValueChange is not listed again: it is virtual, so the base's
        // entry already reaches the override that writes the text.
        registry.RegisterComponent<CrefTextUpdater>(
            "CrefTextUpdater", [](Platform::TypeBuilder<CrefTextUpdater>& type) {
                type.Base<CrefListener>().Field("_text", &CrefTextUpdater::_text);
            });
        registry.RegisterComponent<CrefMoneyTextUpdater>(
            "CrefMoneyTextUpdater", [](Platform::TypeBuilder<CrefMoneyTextUpdater>& type) {
                type.Base<CrefListener>().Field("_text", &CrefMoneyTextUpdater::_text);
            });
        registry.RegisterComponent<CrefValueResetter>(
            "CrefValueResetter", [](Platform::TypeBuilder<CrefValueResetter>& type) {
                type.Field("crefToReset", &CrefValueResetter::crefToReset)
                    .Field("resetOnStart", &CrefValueResetter::resetOnStart)
                    .Method("ResetAllCrefs", &CrefValueResetter::ResetAllCrefs);
            });
        registry.RegisterComponent<CrefValueSetter>(
            "CrefValueSetter", [](Platform::TypeBuilder<CrefValueSetter>& type) {
                type.Field("setValueOnStart", &CrefValueSetter::setValueOnStart).Field("cref", &CrefValueSetter::cref);
            });
        // Spelled out in full because it lives in Nolvo::Helper, while a bare `Helper` here means
        // Nolvo::Cref::Helper. It is registered without CrefListener as a base, despite its name.
        registry.RegisterComponent<Nolvo::Helper::LevelNumberListener>(
            "LevelNumberListener", [](Platform::TypeBuilder<Nolvo::Helper::LevelNumberListener>& type) {
                type.Field("levelNumber", &Nolvo::Helper::LevelNumberListener::levelNumber)
                    .Field("_text", &Nolvo::Helper::LevelNumberListener::_text)
                    .Method("UpdateText", &Nolvo::Helper::LevelNumberListener::UpdateText);
            });
    }
};

void RegisterCrefTypes() { CrefTypeRegistration::Register(); }

}  // namespace Nolvo::Cref
