#include "engine/io/WebStorage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine::WebStorage {

#if defined(__EMSCRIPTEN__)

namespace {
bool changed = false;
}

const char* PersistentFolder() { return "/save"; }

bool IsLoaded() { return EM_ASM_INT({ return Module.pbStorageReady ? 1 : 0; }) != 0; }

void MarkChanged() { changed = true; }

void Flush() {
  if (!changed) return;
  changed = false;
  EM_ASM({
    if (!Module.pbStorageReady) return;
    if (Module.pbSyncing) { Module.pbSyncAgain = true; return; }
    var sync = function() {
      Module.pbSyncing = true;
      FS.syncfs(false, function(error) {
        Module.pbSyncing = false;
        Module.pbSyncsDone = (Module.pbSyncsDone || 0) + 1;
        if (error) console.error("Saved files could not be written: " + error);
        if (Module.pbSyncAgain) { Module.pbSyncAgain = false; sync(); }
      });
    };
    sync();
  });
}

#else

const char* PersistentFolder() { return nullptr; }
bool IsLoaded() { return true; }
void MarkChanged() {}
void Flush() {}

#endif

}  // namespace engine::WebStorage
