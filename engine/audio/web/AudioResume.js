// Browsers keep a page's sound suspended until the player touches it. SDL wakes its audio
// context on a touch's start, which Chrome does not count as a gesture; a touch's end, a click
// or a key does. SdlAudioDevice calls this once its device is open.
Module.bbResumeAudioOnGesture = function () {
  var events = ['touchend', 'mousedown', 'keydown'];
  function wake() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (context.state === 'suspended') context.resume();
    if (context.state === 'running')
      events.forEach(function (e) { window.removeEventListener(e, wake, true); });
  }
  events.forEach(function (e) { window.addEventListener(e, wake, true); });
};
