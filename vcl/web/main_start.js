// How the page starts the program (main.cpp), run by the program's script before its runtime
// is up: main is called once the runtime is, and not by emscripten's own start, which follows
// main with exit(), and exit() throws an exception to leave the stack: the first exception
// thrown costs Chromium more than a millisecond of the start. main returns to the browser, as
// the event loop does (message_loop.cpp); the program ends when the page is told it has
// (main.js), and the runtime stays up as it would (EXIT_RUNTIME=0).
Module['noInitialRun'] = true;
Module['postRun'] = [].concat(Module['postRun'] || [], function() {
  Module['_main'](0, 0);
});
