// The Windows-1252 code page, in which the original platform's text files and
// rich text were written.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

namespace qv {

// The text of Windows-1252 bytes: 0x80 to 0x9F are the code page's own
// characters (the five unassigned bytes keep their C1 values, as Windows maps
// them); every other byte is its own code point.
QString DecodeWindows1252(const QByteArray& bytes);

// The Windows-1252 byte of a character, or -1 when the code page lacks it.
int EncodeWindows1252(QChar c);

} // namespace qv
