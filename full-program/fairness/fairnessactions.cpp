#include "fairnessactions.h"

#include "fairnesswindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

namespace fairness {

namespace {

// Each entry's object name, by scope.
constexpr const char *kEntryNames[] = {"fairnessAction", "listFairnessAction", "mainListFairnessAction"};

} // namespace

FairnessActions::FairnessActions(const QList<Scope> &scopes, ListReader::Read list, QObject *parent)
    : QObject(parent), m_scopes(scopes)
{
    for (Scope scope : scopes) {
        auto *action = new QAction(tr("Fairness…"), this);
        action->setObjectName(QLatin1String(kEntryNames[std::size_t(scope)]));
        connect(action, &QAction::triggered, this, [this, scope] { showWindow(scope); });
        m_fairness.at(std::size_t(scope)) = action;
    }
    if (scopes.contains(Scope::LastBatch)) {
        m_copyCsv = new QAction(tr("Copy as CSV"), this);
        m_copyCsv->setObjectName(QStringLiteral("copyCsvAction"));
        m_copyCsv->setEnabled(false); // nothing to copy before the first batch
        connect(m_copyCsv, &QAction::triggered, this, &FairnessActions::copyCsv);
    }
    if (list) {
        m_list = new ListReader(std::move(list), this);
        connect(m_list, &ListReader::settled, this, &FairnessActions::showScope);
    }
}

// Defined here, where FairnessWindow is complete, because the unique_ptr member must be able to
// delete it and the header only declares the class.
FairnessActions::~FairnessActions() = default;

void FairnessActions::batchRolled(const FaceCounts &counts)
{
    m_lastBatch = counts;
    m_lastBatchValues = batchValues(counts);
    if (m_copyCsv)
        m_copyCsv->setEnabled(true);
    showScope();
}

void FairnessActions::listCleared()
{
    m_lastBatch.reset();
    m_lastBatchValues.reset();
    if (m_copyCsv)
        m_copyCsv->setEnabled(false);
    showScope();
}

void FairnessActions::listChanged()
{
    if (m_list && m_window && m_window->isVisible() && m_window->scope() != Scope::LastBatch)
        m_list->listChanged();
}

std::shared_ptr<const FaceValues> FairnessActions::batchValues(const FaceCounts &counts) const
{
    if (!m_list)
        return nullptr;
    // A batch appends its values to the list: they are its last 2n
    // characters, unless the list had no room for them all.
    const qsizetype rolls = qsizetype(counts[0] + counts[1] + counts[2] + counts[3] + counts[4] + counts[5]);
    const QString text = m_list->text();
    // Three rolls take the last six characters. The index below relies on every value being 1 to
    // 6.
    FaceValues tail = listValues(QStringView(text).right(2 * rolls));
    FaceCounts tailCounts{};
    for (std::uint8_t value : tail)
        tailCounts[value - 1u] += 1;
    // Both the number of values and the count of each face must agree, otherwise the tail is not
    // this batch and its order is unknown.
    if (qsizetype(tail.size()) != rolls || tailCounts != counts)
        return nullptr;
    return std::make_shared<const FaceValues>(std::move(tail));
}

// Shows what the window's scope holds now.
void FairnessActions::showScope()
{
    if (!m_window)
        return;
    if (m_window->scope() != Scope::LastBatch && m_list) {
        m_list->cancel();
        m_window->setListValues(m_list->values());
    } else if (m_lastBatch) {
        m_window->setContents({*m_lastBatch, m_lastBatchValues});
    } else {
        m_window->clearCounts();
    }
}

void FairnessActions::showWindow(Scope scope)
{
    if (!m_window) {
        m_window = std::make_unique<FairnessWindow>();
        m_window->setScopes(m_scopes);
        connect(m_window.get(), &FairnessWindow::scopeChosen, this, &FairnessActions::showScope);
    }
    // An open window on the scope follows it already; a closed one may have
    // missed a change of the list.
    if (!m_window->isVisible() || m_window->scope() != scope) {
        m_window->setScope(scope);
        showScope();
    }
    m_window->present(qobject_cast<const QWidget *>(parent()));
}

void FairnessActions::copyCsv()
{
    // This can be called directly, so the disabled action alone does not rule out a missing batch.
    if (!m_lastBatch)
        return;
    QGuiApplication::clipboard()->setText(FairnessStats(*m_lastBatch).csv());
}

} // namespace fairness
