/*
 * Clearing must come first; the result has to be what remains.
 */
#include "spokenresult.h"

#include <QWidget>

namespace die {

void speakResult(QWidget *sink, const QString &result)
{
    sink->setAccessibleDescription(QString());
    sink->setAccessibleDescription(result);
}

} // namespace die
