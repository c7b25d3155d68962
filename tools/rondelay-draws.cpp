// rondelay-draws: the face draw's raw generator output as a byte stream,
// for external test batteries such as dieharder:
//
//     rondelay-draws --reseed-every | dieharder -g 200 -a
//
// Each draw is the 24-bit number behind one roll, written as 3 bytes, most
// significant first, until the reader closes the pipe.

#include "facedraw.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

void usage(std::FILE *to)
{
    std::fputs("Usage: rondelay-draws --reseed-every | --reseed-once\n"
               "Writes the die's raw 24-bit draws to standard output, 3 bytes a draw,\n"
               "until the reader closes the pipe.\n"
               "  --reseed-every  reseed from the clock before every draw, as a single roll does\n"
               "  --reseed-once   reseed once, then draw, as a simulation batch does\n"
               "  --help          show this text\n",
               to);
}

bool writeAll(const unsigned char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false; // EPIPE: the reader is done
        }
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        usage(stderr);
        return 2;
    }
    const bool help = std::strcmp(argv[1], "--help") == 0;
    const bool every = std::strcmp(argv[1], "--reseed-every") == 0;
    const bool once = std::strcmp(argv[1], "--reseed-once") == 0;
    if (help) {
        usage(stdout);
        return 0;
    }
    if (!every && !once) {
        usage(stderr);
        return 2;
    }

    std::signal(SIGPIPE, SIG_IGN); // a closed pipe ends the loop below instead

    die::Generator &generator = die::generator();
    die::ReseedFromClock();
    constexpr std::size_t kDrawsPerBlock = 4096;
    unsigned char block[kDrawsPerBlock * 3];
    for (;;) {
        for (std::size_t i = 0; i < kDrawsPerBlock; ++i) {
            if (every)
                die::ReseedFromClock();
            // The same bits nextUnit() scales into [0, 1).
            static_assert(die::Generator::kUnitBits == 24, "a draw is written as 3 bytes");
            const std::uint32_t bits = generator.nextBits();
            block[3 * i] = static_cast<unsigned char>(bits >> 16);
            block[3 * i + 1] = static_cast<unsigned char>(bits >> 8);
            block[3 * i + 2] = static_cast<unsigned char>(bits);
        }
        if (!writeAll(block, sizeof block))
            return 0;
    }
}
