#pragma once
// What a test program's main calls before any test: the registration entry
// points of the libraries the program links, listed by CMake for each test
// program (charadix_tests).

namespace TestSupport {

void RegisterLinkedLibraries();

}  // namespace TestSupport
