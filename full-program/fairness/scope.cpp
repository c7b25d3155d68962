#include "scope.h"

namespace fairness {

QString ScopeText::title(Scope scope)
{
    switch (scope) {
    case Scope::LastBatch:
        return tr("Fairness of the last batch");
    case Scope::SimulationList:
        return tr("Fairness of the simulation list");
    case Scope::MainList:
        return tr("Fairness of the main list");
    }
    // Reached only by a value outside the enumerators. With no default label, compilers can warn
    // when a new scope lacks a case here.
    return {};
}

QString ScopeText::entry(Scope scope)
{
    switch (scope) {
    case Scope::LastBatch:
        return tr("Last batch");
    case Scope::SimulationList:
        return tr("Whole list");
    case Scope::MainList:
        return tr("Main window's list");
    }
    return {};
}

QString ScopeText::described(Scope scope)
{
    // These are phrases in lower case, as ScopeBar puts them after "Scope: " and before the count.
    switch (scope) {
    case Scope::LastBatch:
        return tr("the last batch");
    case Scope::SimulationList:
        return tr("every value in the simulation window's list");
    case Scope::MainList:
        return tr("every value in the main window's list");
    }
    return {};
}

QString ScopeText::empty(Scope scope)
{
    switch (scope) {
    case Scope::LastBatch:
        // Each message is translated whole rather than assembled from described(), so a translator
        // can fit the grammar to each scope. The adjacent literals join into one string before
        // tr() sees them.
        return tr("Nothing to judge yet: no batch has been rolled since the simulation window opened or since "
                  "Clear List. Roll a batch, and it is judged here.");
    case Scope::SimulationList:
        return tr("Nothing to judge yet: the simulation window's list holds no rolled values. Roll a batch, and the "
                  "list is judged here.");
    case Scope::MainList:
        return tr("Nothing to judge yet: the main window's list holds no rolled values. Roll, and the list is "
                  "judged here.");
    }
    return {};
}

QString ScopeText::rolls(double count)
{
    return count == 1 ? tr("1 roll") : tr("%1 rolls").arg(QString::number(count, 'f', 0));
}

} // namespace fairness
