/*
 * Escapes ampersands for captions and reads them back in one left-to-right pass.
 */
#include "platform/CaptionText.h"

namespace qv {

QString CaptionText(const QString& text)
{
    QString out = text;
    return out.replace(u'&', QStringLiteral("&&"));
}

QString CaptionPlainText(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // An "&" at the very end has no follower and is kept: "A&&B&" gives "A&B&".
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

} // namespace qv
