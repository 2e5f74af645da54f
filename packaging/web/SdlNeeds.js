// SDL2's JavaScript calls Emscripten helpers that are linked only when something asks for them.
mergeInto(LibraryManager.library, {
  bb_sdl2_needs__deps: ['$autoResumeAudioContext', '$dynCall'],
  bb_sdl2_needs: function () {},
});
