/*
 * Refreshes a label from its variable after the callbacks have run, skipping unset handles.
 */
#include "framework/cref/CrefTextUpdater.h"

namespace Nolvo::Cref::Helper {

void CrefTextUpdater::OnValueChange() {
    OnValueChangeUEvent.Invoke();
    if (_text && cref) {
        _text->SetText(cref->ToString());
    }
}

}  // namespace Nolvo::Cref::Helper
