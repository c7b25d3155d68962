#pragma once

// The two ways a handler treats a failing statement.
//
// Skip-on-error handlers run each statement through a SkipOnError: a
// statement that throws is abandoned and the handler goes on with the next
// one.
//
//     SkipOnError step;
//     step([&] { count = TextToNumber(text); });
//     step([&] { cmdTab->setFocus(); });
//
// Every other handler is connected through handler(), which lets a failure
// reach reportUnhandledFailure(): the program names it and ends.

#include <exception>
#include <stdexcept>
#include <utility>

namespace die {

class SkipOnError
{
public:
    // Runs one statement; returns whether it completed.
    template <class Statement>
    bool operator()(Statement &&statement) noexcept
    {
        try {
            std::forward<Statement>(statement)();
            return true;
        } catch (...) {
            ++s_skipped;
            return false;
        }
    }

    // How many statements have failed and been skipped in this process. A
    // throw costs far more than a roll, so a path that runs millions of times
    // a click must not fail in the ordinary course; tests count here.
    static long skippedCount() noexcept { return s_skipped; }

private:
    static inline long s_skipped = 0; // handlers run on the one UI thread
};

// Shows a message naming the failure, then ends the program with a non-zero
// status.
void reportUnhandledFailure(const std::exception &failure) noexcept;

// Runs an event handler; a failure that escapes it is fatal. Exceptions must
// not unwind through Qt's signal delivery, so every handler runs inside this.
template <class Handler>
void runHandler(Handler &&body) noexcept
{
    try {
        std::forward<Handler>(body)();
    } catch (const std::exception &failure) {
        reportUnhandledFailure(failure);
    } catch (...) {
        reportUnhandledFailure(std::runtime_error("Unknown failure"));
    }
}

// A slot for connect() that runs a member handler through runHandler(). The
// signal's own arguments are dropped; `bound` are passed instead, such as the
// index of the control array element that raised the event.
template <class Window, class... Params, class... Bound>
auto handler(Window *window, void (Window::*member)(Params...), Bound... bound)
{
    return [window, member, bound...] {
        runHandler([&] { (window->*member)(bound...); });
    };
}

} // namespace die
