/*
 * Teaches the content registry how to read interface data: which words stand for which enum
 * values, which named fields and methods each type has, and which values are reported as errors.
 * RegisterUiTypes is the way in and fills the shared TypeRegistry, enums first and then the types.
 * The quoted names are the vocabulary of level data, so changing one breaks data already written
 * with it. The Validate functions get a const object: they report a bad value against its field
 * and never correct it.
 */
#include "platform/ui/UiTypes.h"

#include <string>

#include "platform/content/FieldChecks.h"
#include "platform/content/FieldCodec.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StringChecks.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/VerticalLayout.h"

namespace Platform {

// A struct and not a free function, because fields are named by pointers to private members:
// VerticalLayout, for one, makes this struct a friend, and the lambdas inside Register share that
// access. It must stay directly in the Platform namespace, since in an unnamed one it would be a
// different type from the befriended one.
struct UiTypeRegistration {
    static void Register() {
        TypeRegistry& registry = TypeRegistry::Instance();
        registry.RegisterEnum<CanvasRenderMode>("CanvasRenderMode", {{"ScreenOverlay", CanvasRenderMode::ScreenOverlay},
                                                                     {"World", CanvasRenderMode::World}});
        registry.RegisterEnum<ImageType>(
            "ImageType", {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
        registry.RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                         {"Vertical", FillMethod::Vertical},
                                                         {"Radial360", FillMethod::Radial360}});
        registry.RegisterEnum<TextAlignment>(
            "TextAlignment",
            {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
        // Uses the same three words as TextAlignment but is a list of its own: VerticalLayout's
        // childAlignment has this type, and a value added to one list does not appear in the
        // other.
        registry.RegisterEnum<HorizontalAlignment>("HorizontalAlignment", {{"Left", HorizontalAlignment::Left},
                                                                           {"Center", HorizontalAlignment::Center},
                                                                           {"Right", HorizontalAlignment::Right}});
        registry.RegisterEnum<JoystickAxes>("JoystickAxes", {{"Both", JoystickAxes::Both},
                                                             {"Horizontal", JoystickAxes::Horizontal},
                                                             {"Vertical", JoystickAxes::Vertical}});

        registry.RegisterComponent<RectTransform>("RectTransform", [](TypeBuilder<RectTransform>& type) {
            type.Field("anchorMin", &RectTransform::_anchorMin)
                .Field("anchorMax", &RectTransform::_anchorMax)
                .Field("pivot", &RectTransform::_pivot)
                .Field("sizeDelta", &RectTransform::_sizeDelta);
        });
        registry.RegisterComponent<Canvas>("Canvas", [](TypeBuilder<Canvas>& type) {
            type.Field("renderMode", &Canvas::_renderMode)
                .Field("sortOrder", &Canvas::_sortOrder)
                .Field("referenceResolution", &Canvas::_referenceResolution)
                .Field("matchWidthOrHeight", &Canvas::_matchWidthOrHeight)
                .Validate([](const Canvas& canvas, ReadContext& context) {
                    RequireBetween(canvas._matchWidthOrHeight, 0, 1, "matchWidthOrHeight", context);
                });
        });
        // Colour, pointer target and SetAlpha are described once here; Image and TextLabel name
        // this type as their base instead of listing them again.
        registry.RegisterComponent<Graphic>("Graphic", [](TypeBuilder<Graphic>& type) {
            type.Field("color", &Graphic::_color)
                .Field("pointerTarget", &Graphic::_pointerTarget)
                .Method("SetAlpha", &Graphic::SetAlpha);
        });
        registry.RegisterComponent<Image>("Image", [](TypeBuilder<Image>& type) {
            type.Base<Graphic>()
                .Field("sprite", &Image::_sprite)
                .Field("type", &Image::_type)
                .Field("fillMethod", &Image::_fillMethod)
                .Field("fillOrigin", &Image::_fillOrigin)
                .Field("fillClockwise", &Image::_fillClockwise)
                .Field("fillAmount", &Image::_fillAmount)
                .Method("SetFillAmount", &Image::SetFillAmount)
                .Validate([](const Image& image, ReadContext& context) {
                    RequireBetween(image._fillAmount, 0, 1, "fillAmount", context);
                    // Radial360 has four origins, 0 to 3, and the other methods have two, 0 and 1.
                    // An origin of 2 thus passes with Radial360, but with Vertical it is reported
                    // as "must be below 2 for this fill method, found 2". The image's type is not
                    // consulted, so a Simple image is held to the same limit.
                    const int origins = image._fillMethod == FillMethod::Radial360 ? 4 : 2;
                    if (image._fillOrigin >= origins)
                        context.FieldError("fillOrigin", "must be below " + std::to_string(origins) +
                                                             " for this fill method, found " +
                                                             std::to_string(image._fillOrigin));
                });
        });
        // The limits for fontSize, 1 to 1000, are attached to the field itself, which is why this
        // type has no Validate function.
        registry.RegisterComponent<TextLabel>("TextLabel", [](TypeBuilder<TextLabel>& type) {
            type.Base<Graphic>()
                .Field("text", &TextLabel::_text)
                .Field("textKey", &TextLabel::_textKey)
                .Field("fontSize", &TextLabel::_fontSize, FieldAttribute::Range(1.0, 1000.0))
                .Field("alignment", &TextLabel::_alignment)
                .Method("SetText", &TextLabel::SetText);
        });
        registry.RegisterComponent<Button>("Button", [](TypeBuilder<Button>& type) {
            type.Field("interactable", &Button::_interactable)
                .Field("onClick", &Button::_onClick)
                .Field("clickSound", &Button::_clickSound)
                .Method("SetInteractable", &Button::SetInteractable);
        });
        registry.RegisterComponent<PanelGroup>("PanelGroup", [](TypeBuilder<PanelGroup>& type) {
            type.Field("opacity", &PanelGroup::_opacity)
                .Field("interactable", &PanelGroup::_interactable)
                .Field("blocksPointer", &PanelGroup::_blocksPointer)
                .Field("ignoreParentGroups", &PanelGroup::_ignoreParentGroups)
                .Method("SetOpacity", &PanelGroup::SetOpacity)
                .Method("SetInteractable", &PanelGroup::SetInteractable)
                .Validate([](const PanelGroup& group, ReadContext& context) {
                    // Covers the value read from data; a later SetOpacity call does not pass
                    // through this check.
                    RequireBetween(group._opacity, 0, 1, "opacity", context);
                });
        });
        registry.RegisterRecord<StringEntry>("StringEntry", [](TypeBuilder<StringEntry>& type) {
            type.Field("key", &StringEntry::key).Field("text", &StringEntry::text);
        });
        // StringTable brings its own Describe function, so a change to the table's fields belongs
        // in that class; only the record for a single entry is spelled out here.
        registry.RegisterAsset<StringTable>("StringTable", &StringTable::Describe);
        // Registered on its own because a Validate function on TextLabel would be handed just one
        // label and its read context.
        registry.AddContentValidator("interface text keys", &CheckTextKeys);
        // Data knows this nested struct as LayoutPadding; VerticalLayout's padding field below
        // holds one.
        registry.RegisterRecord<VerticalLayout::Padding>("LayoutPadding",
                                                         [](TypeBuilder<VerticalLayout::Padding>& type) {
                                                             type.Field("left", &VerticalLayout::Padding::left)
                                                                 .Field("right", &VerticalLayout::Padding::right)
                                                                 .Field("top", &VerticalLayout::Padding::top)
                                                                 .Field("bottom", &VerticalLayout::Padding::bottom);
                                                         });
        registry.RegisterComponent<VerticalLayout>("VerticalLayout", [](TypeBuilder<VerticalLayout>& type) {
            type.Field("padding", &VerticalLayout::_padding)
                .Field("spacing", &VerticalLayout::_spacing)
                .Field("childAlignment", &VerticalLayout::_childAlignment)
                .Field("controlChildWidth", &VerticalLayout::_controlChildWidth);
        });
        registry.RegisterComponent<FitInParent>("FitInParent", [](TypeBuilder<FitInParent>& type) {
            type.Field("referenceSize", &FitInParent::_referenceSize)
                .Validate([](const FitInParent& fit, ReadContext& context) {
                    // Written as a negated "greater than" so that NaN is caught too: every
                    // comparison with NaN is false, and a test for "less than or equal to 0" would
                    // let it through. A size of 1920 x 0 is reported because one bad axis is
                    // enough.
                    if (!(fit._referenceSize.x > 0.0f && fit._referenceSize.y > 0.0f))
                        context.FieldError("referenceSize", "must be positive along both axes, found " +
                                                                NumberText(fit._referenceSize.x) + " x " +
                                                                NumberText(fit._referenceSize.y));
                });
        });
        // Without a builder function there are no fields to set and no values to check: data can
        // only name this component.
        registry.RegisterComponent<EventSystem>("EventSystem");
        // The cast on OnPointerUp picks the overload that takes no arguments; with several
        // overloads the bare name would not tell the compiler which one is meant.
        registry.RegisterComponent<FloatingJoystick>("FloatingJoystick", [](TypeBuilder<FloatingJoystick>& type) {
            type.Field("background", &FloatingJoystick::_background)
                .Field("handle", &FloatingJoystick::_handle)
                .Field("handleRange", &FloatingJoystick::_handleRange)
                .Field("deadZone", &FloatingJoystick::_deadZone)
                .Field("axes", &FloatingJoystick::_axes)
                .Field("snapX", &FloatingJoystick::_snapX)
                .Field("snapY", &FloatingJoystick::_snapY)
                .Field("onPress", &FloatingJoystick::_onPress)
                .Field("onSteer", &FloatingJoystick::_onSteer)
                .Method("OnPointerUp", static_cast<void (FloatingJoystick::*)()>(&FloatingJoystick::OnPointerUp))
                .Validate([](const FloatingJoystick& joystick, ReadContext& context) {
                    // Zero is allowed and 1 is not: 0.99 passes, while 1 and NaN are reported.
                    if (!(joystick._deadZone >= 0.0f && joystick._deadZone < 1.0f))
                        context.FieldError("deadZone", "must lie in [0, 1), found " + NumberText(joystick._deadZone));
                    // Zero passes here. The negated form again reports NaN along with negative
                    // numbers.
                    if (!(joystick._handleRange >= 0.0f))
                        context.FieldError("handleRange",
                                           "must not be negative, found " + NumberText(joystick._handleRange));
                });
        });
    }
};

// Keeps the struct out of the header, so callers need none of the widget types. There is no
// "already done" flag: each call runs the whole list again and relies on the registry to accept
// the same names twice.
void RegisterUiTypes() { UiTypeRegistration::Register(); }

}  // namespace Platform
