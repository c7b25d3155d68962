#include "fonts.h"

#include <QStringList>

namespace die {

void installFontSubstitutions()
{
    // Liberation Sans shares Arial's metrics, the closest widely packaged
    // match for the old Windows sans serif; Comic Neue is drawn after Comic
    // Sans. The second names are fallbacks for machines without them.
    QFont::insertSubstitutions(QString::fromLatin1(kSansSerifFamily),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QString::fromLatin1(kComicFamily),
                               {QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")});
}

QFont sansSerifFont(int pixelSize, bool bold)
{
    QFont font(QString::fromLatin1(kSansSerifFamily));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont titleFont()
{
    QFont font(QString::fromLatin1(kComicFamily));
    font.setPixelSize(kTitlePixels);
    font.setUnderline(true);
    // A fixed caption in Latin letters, all in the typeface itself: without
    // merging no list of fallback fonts is built for it at start.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

} // namespace die
