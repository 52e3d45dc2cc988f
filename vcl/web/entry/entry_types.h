#pragma once

// The Windows entry point's types, for a platform that has none: the entry point keeps its
// Windows signature and the class library's main calls it.
using HINSTANCE = void*;
using LPSTR = char*;
#define WINAPI
