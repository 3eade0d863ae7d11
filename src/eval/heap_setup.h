// The allocator's settings, chosen once when a program that runs scripts
// starts (heap_setup.cpp says why and how).
#pragma once

namespace eval {

// Called first thing in main. May replace the process image with itself
// once (same pid, arguments and descriptors); returns when the settings
// are in force or cannot be applied.
void SetUpHeap(char** argv);

}  // namespace eval
