#pragma once

// What the fuzz targets share: a check that stops the run with the input
// and both results in the message, so libFuzzer saves the input as a crash.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzcheck {

[[noreturn]] inline void fail(const char *what, const std::string &input, const std::string &got,
                              const std::string &expected)
{
    std::fprintf(stderr, "\n%s\n  input:    \"%s\"\n  got:      %s\n  expected: %s\n", what, input.c_str(),
                 got.c_str(), expected.c_str());
    std::abort();
}

// A double in a form that shows every bit: %a and %.17g.
inline std::string show(double x)
{
    char text[80];
    std::snprintf(text, sizeof text, "%a (%.17g)", x, x);
    return text;
}

} // namespace fuzzcheck
