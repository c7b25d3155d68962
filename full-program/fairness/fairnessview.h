#pragma once

// What the owners of a fairness window ask of it: an independent top-level
// window that shows the rolls of one scope at a time.
//
// The window itself (FairnessWindow), with its charts, is built into a
// module of its own that the program loads when a fairness window is first
// opened (fairnesswindowloader.h), so that the program starts without Qt
// Charts and the OpenGL libraries it brings. The owners call these virtual
// functions and QWidget's own; the scope chosen comes back through a plain
// callback. A signal would need this class to have a meta-object, and the
// program and the module would each hold a copy of it, so a connection made
// in the program would never match an emission in the module. So it has
// none, and findChild<FairnessView *>() would match any widget.

#include "scope.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace fairness {

class FairnessView : public QWidget
{
public:
    using ScopeChosen = std::function<void(Scope)>;

    // The scopes the window can show, the first one at first (the last
    // batch alone unless set), and the one shown.
    virtual void setScopes(const QList<Scope> &scopes) = 0;
    virtual Scope scope() const = 0;
    // Called when the user chooses another scope; the owner then sets its
    // contents.
    void onScopeChosen(ScopeChosen chosen) { m_scopeChosen = std::move(chosen); }

    // Shows the scope's counts and, with its values, the independence
    // tests and the convergence chart.
    virtual void setContents(const ScopeContents &contents) = 0;
    // A whole list's values: judged, or "no values" when there are none.
    virtual void setListValues(std::shared_ptr<const FaceValues> values) = 0;
    // Back to "no batch", as after Clear List; for a list scope, "no values".
    virtual void clearCounts() = 0;

    // Shows the window in front, as opening it from a menu does.
    virtual void present() = 0;

protected:
    FairnessView(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

    void scopeChosen(Scope scope) const
    {
        if (m_scopeChosen)
            m_scopeChosen(scope);
    }

private:
    ScopeChosen m_scopeChosen;
};

} // namespace fairness
