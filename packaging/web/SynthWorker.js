// bbsynth in a Web Worker (--pre-js of bbsynth.js): renders the sounds it is sent, one at a
// time in the order given, and posts each back as the WAV file the desktop build ships.
// The page's frames never wait for it.
var bbQueue = [], bbReady = false;
Module.noInitialRun = true;
Module.onRuntimeInitialized = function () {
  bbReady = true;
  bbRender();
};
self.onmessage = function (e) {
  bbQueue = bbQueue.concat(e.data);
  if (bbReady) bbRender();
};
function bbRender() {
  while (bbQueue.length) {
    var name = bbQueue.shift(), path = '/out/' + name + '.wav', wav = null;
    if (Module.callMain(['/out', name]) === 0) {
      wav = FS.readFile(path);
      FS.unlink(path);
    }
    postMessage({ name: name, wav: wav }, wav ? [wav.buffer] : []);
  }
}
