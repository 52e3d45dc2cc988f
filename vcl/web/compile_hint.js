//# allFunctionsCalledOnLoad
// The program's script is nearly all run at its start: an engine that reads the line above (it
// must be the first) compiles it as it downloads, off the main thread, not function by function.
