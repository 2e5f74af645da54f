// The app data folder in the browser: "/appdata" lives in IndexedDB. It is read in before main
// starts (the game finds its saves at once) and written back whenever the game calls
// AppData::Flush(); writes that come while one is on its way are sent together after it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/appdata');
  FS.mount(IDBFS, {}, '/appdata');
  addRunDependency('appdata');
  FS.syncfs(true, function (err) {
    if (err) console.error('Saved games could not be read: ' + err);
    removeRunDependency('appdata');
  });
});

(function () {
  var busy = false, again = false;
  function flush() {
    Module.bbAppDataBusy = true;
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      if (err) console.error('Saved games could not be stored: ' + err);
      busy = false;
      Module.bbAppDataFlushes = (Module.bbAppDataFlushes || 0) + 1;
      if (again) { again = false; flush(); } else Module.bbAppDataBusy = false;
    });
  }
  Module.bbFlushAppData = flush;
})();
