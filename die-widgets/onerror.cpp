/*
 * Shows a failure's text in a message box, then ends the program with status 1, even when showing
 * the box throws.
 */
#include "onerror.h"

#include "program.h"

#include <QApplication>
#include <QMessageBox>

namespace die {

void reportUnhandledFailure(const std::exception &failure) noexcept
{
    try {
        QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                              QObject::tr("Run-time error: %1").arg(QString::fromLocal8Bit(failure.what())));
    } catch (...) {
        // Ending matters more than the message.
    }
    EndProgram(1);
}

} // namespace die
