/*
 * Binds the listened variable as a CrefULONG and writes its value as money text into a label.
 * Start and every change go through GetUlongValue first, which does nothing once the binding
 * matches cref.
 */
#include "framework/cref/CrefMoneyTextUpdater.h"

#include "framework/genericsystems/Extends.h"

#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"

#include <typeinfo>

namespace Nolvo::Cref::Helper {

void CrefMoneyTextUpdater::Start() {
    CrefListener::Start();
    GetUlongValue();
}

void CrefMoneyTextUpdater::GetUlongValue() {
    if (_moneyCref == cref) {
        return;
    }
    CrefBase* variable = cref.Get();
    if (!variable) {
        // The variable asset is gone: nothing is left to show.
        GetSceneObject().GetRuntime().Destroy(*this);
        return;
    }
    // The exact type is compared, so the cast below is reached only by a CrefULONG.
    if (typeid(*variable) != typeid(CrefULONG)) {
        return;
    }
    _moneyCref = Platform::HandleCast<CrefULONG>(cref);
}

void CrefMoneyTextUpdater::OnValueChange() {
    // A change can arrive before Start, because the listener subscribes in Awake; binding here
    // covers that.
    GetUlongValue();
    OnValueChangeUEvent.Invoke();
    if (!_moneyCref) {
        if (!_warned) {
            _warned = true;
            Platform::Log::Warning("CrefMoneyTextUpdater on '" + GetSceneObject().Name() +
                                   "' listens to a variable that is no CrefULONG; its text is left as it is");
        }
        return;
    }
    if (_text) {
        _text->SetText(Nolvo::Genericsystems::Extends::ToMoneyString(_moneyCref->Value()));
    }
}

}  // namespace Nolvo::Cref::Helper
