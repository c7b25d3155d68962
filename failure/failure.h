#pragma once

// The run-time failures of the programs. A statement that cannot be carried
// out throws a Failure; a handler either skips the statement (see onerror.h)
// or lets the failure end the program with a message that names it.

#include <stdexcept>

namespace die {

class Failure : public std::runtime_error
{
public:
    enum class Kind {
        Overflow,            // a number beyond the range of its type
        SubscriptOutOfRange, // an index outside an array's bounds
        OutOfStringSpace,    // a text would grow past its box's capacity
    };

    explicit Failure(Kind kind) : std::runtime_error(nameOf(kind)), m_kind(kind) {}

    Kind kind() const noexcept { return m_kind; }

    static const char *nameOf(Kind kind) noexcept
    {
        switch (kind) {
        case Kind::Overflow: return "Overflow";
        case Kind::SubscriptOutOfRange: return "Subscript out of range";
        case Kind::OutOfStringSpace: return "Out of string space";
        }
        return "Unknown failure";
    }

private:
    Kind m_kind;
};

} // namespace die
