/*
 * Passes a load or save call to each variable still alive, by index and with the size read afresh,
 * so a list that changes during a call leaves no dangling iterator.
 */
#include "framework/cref/CrefLoader.h"

namespace Nolvo::Cref::Helper {

void CrefLoader::LoadAllCrefs() {
    for (std::size_t i = 0; i < crefs.size(); ++i) {
        if (CrefBase* cref = crefs[i].Get()) {
            cref->LoadValue();
        }
    }
}

void CrefLoader::SaveAllCrefs() {
    for (std::size_t i = 0; i < crefs.size(); ++i) {
        if (CrefBase* cref = crefs[i].Get()) {
            cref->SaveValue();
        }
    }
}

}  // namespace Nolvo::Cref::Helper
