#include "framework/cref/CrefListener.h"

#include "framework/cref/CrefEvent.h"

#include <typeinfo>

namespace Nolvo::Cref::Helper {

void CrefListener::Subscribe() {
    cref->AddEvent({*this, &CrefListener::OnValueChange});
    assigned = true;
}

// A fresh callback equals the one subscribed: same listener, same operation.
void CrefListener::Unsubscribe() {
    cref->RemoveEvent({*this, &CrefListener::OnValueChange});
    assigned = false;
}

void CrefListener::Awake() {
    if (cref) {
        Subscribe();
    }
}

// Creation comes before the first enabling, which therefore finds the
// listener subscribed already.
void CrefListener::OnEnable() {
    if (!assigned && cref) {
        Subscribe();
    }
}

void CrefListener::OnDisable() {
    if (cref && stopListenOnDisable) {
        Unsubscribe();
    }
}

void CrefListener::OnDestroy() {
    if (cref) {
        Unsubscribe();
    }
}

void CrefListener::Start() {
    if (!cref || !runOnValueChangeOnStart) return;
    const CrefBase& variable = *cref;
    if (typeid(variable) != typeid(CrefEvent)) OnValueChange();
}

void CrefListener::OnValueChange() { OnValueChangeUEvent.Invoke(); }

}  // namespace Nolvo::Cref::Helper
