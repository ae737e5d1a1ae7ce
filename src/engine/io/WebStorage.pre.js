// The web build's persistent data folder: the browser's IndexedDB, mounted at /save and loaded
// before the game starts (a run dependency holds main() back until the load has ended).
// Writes reach IndexedDB when the engine asks (after its writes, and when the page is hidden).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("pb-save");
  FS.syncfs(true, function (error) {
    if (error) console.error("Saved files could not be loaded: " + error);
    Module.pbStorageReady = true;
    removeRunDependency("pb-save");
  });
});
