/*
 * Describes the tween types to the type registry, so that they can be found by name. It goes from
 * the inside out: first the easing names, then the record of an animator clip, which has an ease
 * field, and last the Animator component with its clips. Nothing here runs by itself at program
 * start; the registry learns of these types only when RegisterTweenTypes is called. The strings
 * are the names used outside the code, while the member pointers beside them tie each name to its
 * C++ member.
 */
#include "platform/tween/TweenTypes.h"

#include "platform/content/FieldChecks.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/tween/Animator.h"
#include "platform/tween/Ease.h"

namespace Platform {

// Call it before reading data that uses these names. The table has 62 rows for 31 easings: Linear,
// and the In, Out and InOut forms of ten curves. A new easing needs two rows next to each other,
// its enumerator's name and then the lower-case form with hyphens, as in InOutQuad and
// in-out-quad. Swapping the two would change the spelling that is written back, and leaving out a
// row makes that spelling unknown to the registry.
void RegisterTweenTypes() {
    // Both spellings of every easing; the enumerator's own name comes first,
    // so it is the one written back.
    TypeRegistry::Instance().RegisterEnum<Ease>("Ease", {
                                                            {"Linear", Ease::Linear},
                                                            {"linear", Ease::Linear},
                                                            {"InQuad", Ease::InQuad},
                                                            {"in-quad", Ease::InQuad},
                                                            {"OutQuad", Ease::OutQuad},
                                                            {"out-quad", Ease::OutQuad},
                                                            {"InOutQuad", Ease::InOutQuad},
                                                            {"in-out-quad", Ease::InOutQuad},
                                                            {"InCubic", Ease::InCubic},
                                                            {"in-cubic", Ease::InCubic},
                                                            {"OutCubic", Ease::OutCubic},
                                                            {"out-cubic", Ease::OutCubic},
                                                            {"InOutCubic", Ease::InOutCubic},
                                                            {"in-out-cubic", Ease::InOutCubic},
                                                            {"InQuart", Ease::InQuart},
                                                            {"in-quart", Ease::InQuart},
                                                            {"OutQuart", Ease::OutQuart},
                                                            {"out-quart", Ease::OutQuart},
                                                            {"InOutQuart", Ease::InOutQuart},
                                                            {"in-out-quart", Ease::InOutQuart},
                                                            {"InQuint", Ease::InQuint},
                                                            {"in-quint", Ease::InQuint},
                                                            {"OutQuint", Ease::OutQuint},
                                                            {"out-quint", Ease::OutQuint},
                                                            {"InOutQuint", Ease::InOutQuint},
                                                            {"in-out-quint", Ease::InOutQuint},
                                                            {"InSine", Ease::InSine},
                                                            {"in-sine", Ease::InSine},
                                                            {"OutSine", Ease::OutSine},
                                                            {"out-sine", Ease::OutSine},
                                                            {"InOutSine", Ease::InOutSine},
                                                            {"in-out-sine", Ease::InOutSine},
                                                            {"InExpo", Ease::InExpo},
                                                            {"in-expo", Ease::InExpo},
                                                            {"OutExpo", Ease::OutExpo},
                                                            {"out-expo", Ease::OutExpo},
                                                            {"InOutExpo", Ease::InOutExpo},
                                                            {"in-out-expo", Ease::InOutExpo},
                                                            {"InCirc", Ease::InCirc},
                                                            {"in-circ", Ease::InCirc},
                                                            {"OutCirc", Ease::OutCirc},
                                                            {"out-circ", Ease::OutCirc},
                                                            {"InOutCirc", Ease::InOutCirc},
                                                            {"in-out-circ", Ease::InOutCirc},
                                                            {"InBack", Ease::InBack},
                                                            {"in-back", Ease::InBack},
                                                            {"OutBack", Ease::OutBack},
                                                            {"out-back", Ease::OutBack},
                                                            {"InOutBack", Ease::InOutBack},
                                                            {"in-out-back", Ease::InOutBack},
                                                            {"InElastic", Ease::InElastic},
                                                            {"in-elastic", Ease::InElastic},
                                                            {"OutElastic", Ease::OutElastic},
                                                            {"out-elastic", Ease::OutElastic},
                                                            {"InOutElastic", Ease::InOutElastic},
                                                            {"in-out-elastic", Ease::InOutElastic},
                                                            {"InBounce", Ease::InBounce},
                                                            {"in-bounce", Ease::InBounce},
                                                            {"OutBounce", Ease::OutBounce},
                                                            {"out-bounce", Ease::OutBounce},
                                                            {"InOutBounce", Ease::InOutBounce},
                                                            {"in-out-bounce", Ease::InOutBounce},
                                                        });
    // From here on, the same single registry instance is used that took the easings above, so
    // their names are already in place when the clip's ease field is described.
    TypeRegistry& registry = TypeRegistry::Instance();
    // The lambda lists what the registry is to know of a clip. A member added to Animator::Clip
    // stays unknown to it until it gets a line here. Renaming a C++ member only means changing its
    // pointer, since the string holds the outside name; changing the string instead breaks data
    // written with the old one.
    registry.RegisterRecord<Animator::Clip>("AnimatorClip", [](TypeBuilder<Animator::Clip>& type) {
        type.Field("trigger", &Animator::Clip::trigger)
            .Field("localScale", &Animator::Clip::localScale)
            .Field("localRotation", &Animator::Clip::localRotation)
            .Field("duration", &Animator::Clip::duration)
            .Field("ease", &Animator::Clip::ease)
            .Validate([](const Animator::Clip& clip, ReadContext& context) {
                // The bound is 0, so a duration of 0 passes and one of -0.5 does not. It is the
                // one check made here: the trigger, scale, rotation and easing of a clip get no
                // check of their own in this function. The field's name goes along with the
                // context, so it must match the string given to Field above if that one is ever
                // renamed.
                RequireAtLeast(clip.duration, 0, "duration", context);
            });
    });
    // Registered as a component and not as a plain record like the clip, and after it, so the
    // clip's description is in the registry before the field that holds the clips is added.
    registry.RegisterComponent<Animator>("Animator", [](TypeBuilder<Animator>& type) {
        // The clips are the one piece of data described for an Animator; other state it may hold
        // has to be added here before the registry can know it. SetTrigger is listed as a method,
        // so it can be looked up by that string; renaming the C++ function leaves the string as it
        // is, and whoever uses the name is not affected.
        type.Field("clips", &Animator::clips).Method("SetTrigger", &Animator::SetTrigger);
    });
}

}  // namespace Platform
