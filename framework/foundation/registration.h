#pragma once
// The foundation's registrations by name (its classes and enumerations).
//
// Every library that registers anything has one such entry point, and
// nothing registers itself from a static initialiser: a static library
// leaves out the files a program never references, and their initialisers
// with them. Whoever links a library calls its entry point before the first
// look-up by name (the applications' mains, the test and benchmark mains
// through the entry points CMake lists for each program); the entry point of
// a library calls those of the libraries below it first.

namespace Tavrix {

// Once: later calls do nothing. Safe from any thread.
void RegisterFoundation();

}  // namespace Tavrix
