#pragma once

// Build-tree paths the application's event tests read. They live in one
// small generated file instead of the tests' compile lines, so that builds
// in different checkouts share the compiler cache for the test sources.
namespace app_test {
extern const char* const kDocPath;     // the built application document
extern const char* const kPageRender;  // page_render.py, Chromium's printer
extern const char* const kPython3;
}  // namespace app_test
