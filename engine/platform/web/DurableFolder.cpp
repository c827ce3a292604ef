#include "engine/platform/DurableFolder.h"

#include <emscripten.h>

namespace qv {

namespace {

// One copy to IndexedDB at a time; writes that land during a copy get one more copy after it, so the
// last write is always stored. A copy that fails (a file renamed away while it ran) is made once more;
// a second failure is shown. The page counts finished copies (Module.storageCopies).
// The body is JavaScript, which the C++ layout would break.
// clang-format off
EM_JS(void, CopyFilesToStorage, (), {
    if (Module.storageCopying) {
        Module.storageCopyAgain = true;
        return;
    }
    Module.storageCopying = true;
    let retried = false;
    const copy = () => FS.syncfs(false, (error) => {
        if (error && !retried) {
            retried = true;
            Module.storageCopyAgain = true;
        } else if (error) {
            console.error("The saves could not be stored in the browser: " + error);
        }
        if (Module.storageCopyAgain) {
            Module.storageCopyAgain = false;
            copy();
            return;
        }
        Module.storageCopying = false;
        Module.storageCopies = (Module.storageCopies || 0) + 1;
    });
    copy();
});
// clang-format on

}  // namespace

void MakeFolderDurable(const std::filesystem::path& /*folder*/) { CopyFilesToStorage(); }

}  // namespace qv
