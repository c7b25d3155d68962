// A stand-in for a library that someone else placed where a program might
// look for its own: when loaded, it appends its own path to the file named by
// RONDELAY_PLANT_MARKER, so a test sees that the program ran its code.

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

[[gnu::constructor]] void markLoaded()
{
    const char *marker = std::getenv("RONDELAY_PLANT_MARKER");
    Dl_info self{};
    if (!marker || !dladdr(reinterpret_cast<void *>(&markLoaded), &self) || !self.dli_fname)
        return;
    if (std::FILE *file = std::fopen(marker, "a")) {
        std::fprintf(file, "%s\n", self.dli_fname);
        std::fclose(file);
    }
}

} // namespace
