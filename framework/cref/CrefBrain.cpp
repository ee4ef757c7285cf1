#include "framework/cref/CrefBrain.h"

#include "framework/cref/CrefSaveFile.h"

#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"

namespace Nolvo::Cref {

std::string CrefBrain::CrefSaveFolderPath() { return CrefBase::PersistentDataPath().string() + "/Cref/"; }

void CrefBrain::Init() {
    // A save killed half-way leaves its temporary behind; the variables'
    // files themselves are whole, old or new.
    if (Platform::Runtime::Exists() && !Platform::Runtime::Current().DataDirectory().empty())
        CrefSaveFile::RemoveStaleTemporaries(CrefBase::PersistentDataPath() / "Cref", ".sav");
    for (std::size_t i = 0; i < allCrefs.size(); ++i) {
        if (!allCrefs[i]) {
            Platform::Log::Error("CrefBrain: entry " + std::to_string(i) + " of allCrefs is empty");
            continue;
        }
        allCrefs[i]->Init();
    }
}

}  // namespace Nolvo::Cref
