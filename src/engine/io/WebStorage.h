#pragma once
// The persistent data folder of the web build: a folder in memory mirrored to the browser's
// IndexedDB (mounted and loaded by WebStorage.pre.js before main() runs). Writes land in memory
// at once and reach IndexedDB when Flush() sends them: the engine marks the folder changed after
// every write, move and delete, sends the changes at the end of each frame that made some, and
// at once when the page is hidden. One sync runs at a time; changes made during it are sent by
// the next. On the desktop every call does nothing: the files are on a disk already.
namespace engine::WebStorage {

// The folder that persists between visits ("/save"); null on the desktop.
const char* PersistentFolder();
// True once the folder has been loaded from IndexedDB (always true on the desktop).
bool IsLoaded();
// Something in the persistent folder changed.
void MarkChanged();
// Sends the changes, if any, to IndexedDB (asynchronously).
void Flush();
// The page goes away: the files changed since the last finished write to IndexedDB (the
// smallest first, up to 4 MB: the save before pictures) are kept in localStorage at once, and
// put back in the folder at the next start (WebStorage.pre.js).
void KeepUnsynced();

}  // namespace engine::WebStorage
