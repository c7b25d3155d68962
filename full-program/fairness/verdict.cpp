#include "verdict.h"

namespace fairness {

QString verdictText(Verdict verdict, const QString &detail)
{
    switch (verdict) {
    case Verdict::TooSmall:
        return QStringLiteral("too small to judge") + detail;
    case Verdict::Consistent:
        return QStringLiteral("consistent with a fair die") + detail;
    case Verdict::Unlikely:
        return QStringLiteral("unlikely from a fair die") + detail;
    }
    return {};
}

} // namespace fairness
