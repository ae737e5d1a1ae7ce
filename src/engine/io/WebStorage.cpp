/*
 * Gathers changes to the in-memory folder into asynchronous syncs to IndexedDB. MarkChanged() only
 * raises a flag and Flush() clears it before asking the page to sync, so a Flush() with no change
 * behind it costs one test. The rest of the state lives on the page's Module object: whether a
 * sync runs, whether another is wanted, and when the last successful one began. KeepUnsynced()
 * uses that last time to choose the files it copies to localStorage.
 */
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

// clang-format off
bool IsLoaded() { return EM_ASM_INT({ return Module.pbStorageReady ? 1 : 0; }) != 0; }
// clang-format on

void MarkChanged() { changed = true; }

void Flush() {
  if (!changed) return;
  changed = false;
  // clang-format off
  EM_ASM({
    if (!Module.pbStorageReady) return;
    if (Module.pbSyncing) { Module.pbSyncAgain = true; return; }
    var sync = function() {
      Module.pbSyncing = true;
      // Taken before the sync begins, so a file written while it runs has a later time and still
      // counts as unsynced.
      var started = Date.now();
      FS.syncfs(false, function(error) {
        Module.pbSyncing = false;
        Module.pbSyncsDone = (Module.pbSyncsDone || 0) + 1;
        if (error) console.error("Saved files could not be written: " + error);
        if (!error) {
          Module.pbSyncedUpTo = started;
          try { localStorage.removeItem("puzzlebox-unsynced"); } catch (e) {}
        }
        // However many flushes arrived during this sync, one more run covers them, because it
        // sends the folder as it is by then.
        if (Module.pbSyncAgain) { Module.pbSyncAgain = false; sync(); }
      });
    };
    sync();
  });
  // clang-format on
}

void KeepUnsynced() {
  // clang-format off
  EM_ASM({
    if (!Module.pbStorageReady) return;
    var since = Module.pbSyncedUpTo || 0;
    var changed = [];
    var walk = function(folder) {
      var names;
      try { names = FS.readdir(folder); } catch (e) { return; }
      names.forEach(function(name) {
        if (name === "." || name === "..") return;
        var path = folder + "/" + name;
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) walk(path);
        else if (FS.isFile(stat.mode) && stat.mtime.getTime() >= since) changed.push({ path: path, size: stat.size });
      });
    };
    walk("/save");
    changed.sort(function(a, b) { return a.size - b.size; });
    var files = {};
    var total = 0;
    changed.forEach(function(file) {
      if (total + file.size > 4 * 1024 * 1024) return;
      var bytes = FS.readFile(file.path);
      var text = "";
      // apply() passes one argument per byte, so slices keep the call below the script engine's
      // argument limit: 20000 bytes take three passes.
      for (var i = 0; i < bytes.length; i += 8192)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      files[file.path] = btoa(text);
      total += file.size;
    });
    try {
      if (Object.keys(files).length) localStorage.setItem("puzzlebox-unsynced", JSON.stringify(files));
    } catch (e) {
      console.error("Unsynced files could not be kept: " + e);
    }
  });
  // clang-format on
}

#else

void KeepUnsynced() {}
const char* PersistentFolder() { return nullptr; }
bool IsLoaded() { return true; }
void MarkChanged() {}
void Flush() {}

#endif

}  // namespace engine::WebStorage
