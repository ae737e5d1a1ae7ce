// The web build's persistent data folder: the browser's IndexedDB, mounted at /save and loaded
// before the game starts (a run dependency holds main() back until the load has ended).
// Writes reach IndexedDB when the engine asks (after its writes, and when the page is hidden).
// IndexedDB writes are asynchronous, so a page that goes away (closed, reloaded) may lose the
// last of them: the engine then also keeps the files changed since the last finished write in
// localStorage (synchronous), under "puzzlebox-unsynced", and they are put back here.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("pb-save");
  var started = Date.now();
  FS.syncfs(true, function (error) {
    if (error) console.error("Saved files could not be loaded: " + error);
    Module.pbSyncedUpTo = started;
    var kept = null;
    try { kept = localStorage.getItem("puzzlebox-unsynced"); } catch (e) {}
    var restored = 0;
    if (kept) {
      try {
        var files = JSON.parse(kept);
        Object.keys(files).forEach(function (path) {
          if (path.indexOf("/save/") !== 0 || path.indexOf("/../") >= 0) return;
          var parts = path.split("/").slice(1, -1), folder = "";
          parts.forEach(function (part) {
            folder += "/" + part;
            try { FS.mkdir(folder); } catch (e) {}
          });
          var text = atob(files[path]), bytes = new Uint8Array(text.length);
          for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
          FS.writeFile(path, bytes);
          ++restored;
        });
      } catch (e) {
        console.error("Unsynced files could not be restored: " + e);
      }
    }
    Module.pbStorageReady = true;
    if (!restored) { removeRunDependency("pb-save"); return; }
    console.log("Restored " + restored + " files the last visit had not written to IndexedDB");
    FS.syncfs(false, function (error) {
      if (!error) { try { localStorage.removeItem("puzzlebox-unsynced"); } catch (e) {} }
      removeRunDependency("pb-save");
    });
  });
});
