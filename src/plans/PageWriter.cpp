#include "plans/PageWriter.h"

#include "core/PageText.h"

namespace qv {

PageWriter& PageWriter::text(QStringView text)
{
    if (HasLongWord(text)) return raw(PageText(text, Apostrophe::Escaped).toUtf8());
    return titleText(text);
}

PageWriter& PageWriter::titleText(QStringView text)
{
    const char16_t* const begin = text.utf16();
    const char16_t* const stop = begin + text.size();
    const char16_t* run = begin;   // the start of the characters not written yet
    bool ascii = true;             // whether that run is plain ASCII
    const auto flush = [&](const char16_t* upTo) {
        if (upTo == run) return;
        if (ascii) {
            char* out = room(upTo - run);
            for (const char16_t* c = run; c != upTo; ++c) *out++ = char(*c);
            used_ += upTo - run;
        } else {
            // Letters beyond ASCII (surrogate pairs included) go through Qt's encoder.
            raw(QStringView(run, upTo).toUtf8());
        }
    };
    for (const char16_t* c = begin; c != stop; ++c) {
        if (*c >= 0x80) {
            ascii = false;
            continue;
        }
        if (const char* entity = HtmlReference(QChar(*c), Apostrophe::Escaped)) {
            flush(c);
            raw(entity);
            run = c + 1;
            ascii = true;
        }
    }
    flush(stop);
    return *this;
}

} // namespace qv
