#pragma once

// Which rolls the fairness window judges: the simulation window's last
// batch, every value in the simulation window's list, or every value in
// the main window's list. A scope's contents are its face counts and,
// where known, its values in the order rolled.

#include "fairnessstats.h"
#include "listvalues.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

namespace fairness {

enum class Scope { LastBatch, SimulationList, MainList };

struct ScopeContents
{
    FaceCounts counts{};
    // Null when only the counts are known, as for a batch the list had no
    // room for.
    std::shared_ptr<const FaceValues> values;
};

class ScopeText
{
    Q_DECLARE_TR_FUNCTIONS(ScopeText)

public:
    // "Fairness of the last batch", the window's title.
    static QString title(Scope scope);
    // "Last batch", the scope chooser's entry.
    static QString entry(Scope scope);
    // "the last batch", as the summary line names it.
    static QString described(Scope scope);
    // What the window says in place of the results while the scope holds
    // no roll.
    static QString empty(Scope scope);
    // "1 roll", "32767 rolls".
    static QString rolls(double count);
};

} // namespace fairness
