/*
 * Describes the effect components to the content layer: under which name each is known, which of
 * its fields can be authored, which methods can be bound by name, and which values are rejected.
 * RegisterEffectsTypes first registers the tween, interface and shared-variable types, then adds
 * one component after another to the single TypeRegistry. Simple limits are attached to a field as
 * attributes; rules that compare fields or need a special message are in the Validate functions
 * above it.
 */
#include "framework/effects/EffectsTypes.h"

#include <cmath>
#include <string>

#include "framework/cref/CrefTypes.h"
#include "framework/effects/AdsHandController.h"
#include "framework/effects/AdsTester.h"
#include "framework/effects/CoinFX.h"
#include "framework/effects/CoinSpawner.h"
#include "framework/effects/CrefTester.h"
#include "framework/effects/FloatingText.h"
#include "framework/effects/FloatingTextSpawner.h"
#include "framework/effects/ObstacleMover.h"
#include "framework/effects/SideMover.h"
#include "framework/effects/UIImageRotator.h"
#include "framework/effects/UILookFixer.h"
#include "framework/effects/VimsyAdTestScript.h"
#include "framework/genericsystems/Heptic.h"
#include "platform/content/FieldChecks.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTypes.h"

namespace Nolvo::Genericsystems {

namespace {

using Platform::ReadContext;
using Platform::RequireSet;
using Platform::TypeBuilder;

// An empty MovingObstacle skips the comparison, so that it is not also reported as being the same
// as an empty marker; the Required attribute covers that case. PointA and PointB are not compared
// with each other.
void ValidateObstacle(const ObstacleMover& mover, ReadContext& context) {
    if (mover.MovingObstacle && (mover.MovingObstacle == mover.PointA || mover.MovingObstacle == mover.PointB))
        context.FieldError("MovingObstacle", "is one of its own markers: the markers must stay where they are");
}

// Reports each bad field separately, so one pass can show both errors. The sign of speed is free:
// zero and negative values pass.
void ValidateSideMover(const Control::SideMover& mover, ReadContext& context) {
    // Any comparison with NaN is false, so the negated test catches it along with 0 and negative
    // widths; isfinite adds infinity.
    if (!(mover._roadWidth > 0.0f) || !std::isfinite(mover._roadWidth))
        context.FieldError("_roadWidth", "must be a number above 0, found " + Platform::NumberText(mover._roadWidth) +
                                             ": it is the half-width the model slides within");
    if (!std::isfinite(mover.speed)) context.FieldError("speed", "must be a finite number");
}

// The text field has no Required attribute where it is registered, so this check is what reports a
// missing label.
void ValidateFloatingText(const FloatingText& text, ReadContext& context) { RequireSet(text.text, "text", context); }

}  // namespace

void RegisterEffectsTypes() {
    // Components below hold handles to labels, buttons and shared variables, so this function
    // brings in those types itself and its caller need not.
    Platform::RegisterTweenTypes();
    Platform::RegisterUiTypes();
    Nolvo::Cref::RegisterCrefTypes();
    Platform::TypeRegistry& registry = Platform::TypeRegistry::Instance();
    registry.RegisterComponent<ObstacleMover>("ObstacleMover", [](TypeBuilder<ObstacleMover>& type) {
        using O = ObstacleMover;
        // The quoted names are given separately from the member pointers, so renaming a C++ member
        // does not change the name content uses; changing the string does. The three handles are
        // required, and ValidateObstacle then checks how they relate.
        type.Field("MovingObstacle", &O::MovingObstacle, Platform::FieldAttribute::Required())
            .Field("PointA", &O::PointA, Platform::FieldAttribute::Required())
            .Field("PointB", &O::PointB, Platform::FieldAttribute::Required())
            .Field("STARTDELAY", &O::STARTDELAY, Platform::FieldAttribute::Range(0.0, 3600.0, "seconds"))
            .Field("MotionTime", &O::MotionTime, Platform::FieldAttribute::Range(0.0, 3600.0, "seconds"))
            .Field("EffectRotation", &O::EffectRotation)
            .Field("ShakeBeforeMove", &O::ShakeBeforeMove)
            .Field("ShakeTime", &O::ShakeTime, Platform::FieldAttribute::Range(0.0, 3600.0, "seconds"))
            .Field("ShakeAmount", &O::ShakeAmount, Platform::FieldAttribute::Range(0.0, 100.0))
            .Field("ShakeRot_Amount", &O::ShakeRot_Amount, Platform::FieldAttribute::Range(0.0, 1.0))
            .Field("Point_A_StayDelay", &O::Point_A_StayDelay, Platform::FieldAttribute::Range(0.0, 3600.0, "seconds"))
            .Field("Point_B_StayDelay", &O::Point_B_StayDelay, Platform::FieldAttribute::Range(0.0, 3600.0, "seconds"))
            .Method("MoveAnim", &O::MoveAnim)
            .Validate(&ValidateObstacle);
    });
    // The registered name leaves out the nested namespace Control, so it must not collide with
    // another SideMover in the registry.
    registry.RegisterComponent<Control::SideMover>("SideMover", [](TypeBuilder<Control::SideMover>& type) {
        using S = Control::SideMover;
        // The two numbers have no Range here because ValidateSideMover checks them: the width must
        // be strictly above 0, and speed has no limits except being finite.
        type.Field("model", &S::model, Platform::FieldAttribute::Required())
            .Field("speed", &S::speed)
            .Field("_roadWidth", &S::_roadWidth)
            .Field("disableMovement", &S::disableMovement)
            .Method("EnableMovement", &S::EnableMovement)
            .Method("DisableMovement", &S::DisableMovement)
            .Validate(&ValidateSideMover);
    });
    // Registered by name alone: no field can be authored and no method bound.
    registry.RegisterComponent<UILookFixer>("UILookFixer");
    registry.RegisterComponent<UIImageRotator>("UIImageRotator", [](TypeBuilder<UIImageRotator>& type) {
        // The range is symmetric about 0, so a rotator can be authored to turn either way or stand
        // still.
        type.Field("rotateSpeed", &UIImageRotator::rotateSpeed, Platform::FieldAttribute::Range(-3600.0, 3600.0));
    });
    registry.RegisterComponent<VimsyAdTestScript>("VimsyAdTestScript", [](TypeBuilder<VimsyAdTestScript>& type) {
        using V = VimsyAdTestScript;
        // Only methods are listed, so the component has no authored settings. The strings repeat
        // the C++ spelling exactly, leading underscores included, and bindings have to use the
        // same spelling.
        type.Method("_ShowIS", &V::_ShowIS)
            .Method("_ShowRV", &V::_ShowRV)
            .Method("_ShowBN", &V::_ShowBN)
            .Method("_HideBN", &V::_HideBN)
            .Method("_DisableIS", &V::_DisableIS)
            .Method("_DisableRV", &V::_DisableRV)
            .Method("_DisableBN", &V::_DisableBN)
            .Method("OnRewarededReady", &V::OnRewarededReady);
    });
    registry.RegisterComponent<AdsTester>("AdsTester", [](TypeBuilder<AdsTester>& type) {
        // Neither handle is required, so a panel without a label or button is still valid.
        type.Field("txt", &AdsTester::txt)
            .Field("button", &AdsTester::button)
            .Method("InitAdsManager", &AdsTester::InitAdsManager)
            .Method("ShowInterstitial", &AdsTester::ShowInterstitial)
            .Method("ShowBanner", &AdsTester::ShowBanner)
            .Method("ShowRewarded", &AdsTester::ShowRewarded);
    });
    registry.RegisterComponent<CrefTester>("CrefTester", [](TypeBuilder<CrefTester>& type) {
        // Both handles are required, unlike those of AdsTester. The private random generator is
        // not listed, since each object seeds its own.
        type.Field("text", &CrefTester::text, Platform::FieldAttribute::Required())
            .Field("rndVal", &CrefTester::rndVal, Platform::FieldAttribute::Required())
            .Method("SaveValue", &CrefTester::SaveValue)
            .Method("LoadValue", &CrefTester::LoadValue)
            .Method("SetRandomValue", &CrefTester::SetRandomValue)
            .Method("UpdateText", &CrefTester::UpdateText);
    });
    registry.RegisterComponent<AdsHandController>("AdsHandController", [](TypeBuilder<AdsHandController>& type) {
        // The other two members are left out because authoring them would have no effect: Awake
        // overwrites _animator and each Update overwrites followspeed.
        type.Field("Followmouse", &AdsHandController::Followmouse);
    });
    registry.RegisterComponent<Heptic>("Heptic");
    registry.RegisterComponent<CoinFX>("CoinFX", [](TypeBuilder<CoinFX>& type) {
        // Besides settings, this lists running state such as animTimer, delay and startPosSet, so
        // a coin can be authored part of the way through its course. The generator stays private.
        type.Field("AddAmount", &CoinFX::AddAmount)
            .Field("targetPos", &CoinFX::targetPos)
            .Field("startpos", &CoinFX::startpos)
            .Field("Vel", &CoinFX::Vel)
            .Field("animTimer", &CoinFX::animTimer, Platform::FieldAttribute::Range(0.0, 60.0, "seconds"))
            .Field("delay", &CoinFX::delay, Platform::FieldAttribute::Range(0.0, 60.0, "seconds"))
            .Field("startPosSet", &CoinFX::startPosSet);
    });
    registry.RegisterComponent<CoinSpawner>("CoinSpawner", [](TypeBuilder<CoinSpawner>& type) {
        // CoinSpawner::SpawnCoins uses both without checking them, so the Required attributes are
        // what guards it against an unset one. The static instance is not a field; Awake fills it.
        type.Field("CoinFXTemplate", &CoinSpawner::CoinFXTemplate, Platform::FieldAttribute::Required())
            .Field("CoinUITargetPos", &CoinSpawner::CoinUITargetPos, Platform::FieldAttribute::Required());
    });
    registry.RegisterComponent<FloatingText>("FloatingText", [](TypeBuilder<FloatingText>& type) {
        // DestroyText is exposed by name so that content can call it, for example at the end of an
        // animation.
        type.Field("text", &FloatingText::text)
            .Method("DestroyText", &FloatingText::DestroyText)
            .Validate(&ValidateFloatingText);
    });
    registry.RegisterComponent<FloatingTextSpawner>("FloatingTextSpawner", [](TypeBuilder<FloatingTextSpawner>& type) {
        // The template is the only authored field, and a spawner without one is reported when its
        // content is read.
        type.Field("_floatingTextTemplate", &FloatingTextSpawner::_floatingTextTemplate,
                   Platform::FieldAttribute::Required());
    });
}

}  // namespace Nolvo::Genericsystems
