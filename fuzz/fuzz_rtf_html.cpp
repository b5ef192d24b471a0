// The RTF-to-HTML converter of the recipe cards: the first byte of the input
// chooses how the rest is read (bit 0: Latin-1 or UTF-8) and the options (bit
// 1: none, or "+CR+F=10-FF+I"); the result must keep the converter's rule
// that each "<" opens or closes one of its own tags.
#include "RtfHtmlOwnTags.h"
#include "platform/RtfHtml.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const qsizetype length = qsizetype(size - 1);
    const QString rtf = (mode & 1) ? QString::fromUtf8(bytes, length) : QString::fromLatin1(bytes, length);
    const QString options = (mode & 2) ? QStringLiteral("+CR+F=10-FF+I") : QString();
    QString offending;
    if (!qv::test::OnlyOwnTags(qv::RtfToHtml(rtf, options), &offending)) {
        std::fprintf(stderr, "a '<' that is none of the converter's tags: %s\n", offending.toUtf8().constData());
        std::abort();
    }
    return 0;
}
