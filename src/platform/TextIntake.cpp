/*
 * Decides whether typed, committed or dropped content may enter a text box, and copies or measures
 * what such a decision rests on. Key and input-method checks compare lengths through Fits, in
 * UTF-16 units as QString sizes are. For a drag, DropGate keeps one verdict from enter for the
 * moves that follow, then judges the dropped data afresh. That verdict is the only state kept
 * between calls; inserting the text stays with the caller.
 */
#include "platform/TextIntake.h"

#include "platform/Interaction.h"
#include "platform/MultiLineBox.h"

#include <algorithm>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QImage>
#include <QLocale>
#include <QMimeData>

namespace qv {

QString WithoutNul(QString text)
{
    if (text.contains(QChar(0))) text.remove(QChar(0));
    return text;
}

std::unique_ptr<QMimeData> IntakeCopy(const QMimeData* source, const QStringList& richer)
{
    auto copy = std::make_unique<QMimeData>();
    if (!source) return copy;
    const QStringList formats = source->formats();
    if (formats.contains(QLatin1StringView("text/plain")) || formats.contains(QLatin1StringView("text/plain;charset=utf-8"))) {
        const QString text = WithoutNul(source->text());
        if (!text.isEmpty()) copy->setText(text);
    }
    for (QString type : richer) {
        if (type == AnyPictureMime) {
            const auto picture = std::find_if(formats.cbegin(), formats.cend(),
                                              [](const QString& f) { return f.startsWith(QLatin1String("image/")); });
            if (picture == formats.cend()) continue;
            type = *picture;
        }
        if (!formats.contains(type)) continue;
        if (type == ImageMime) {
            const QImage picture = qvariant_cast<QImage>(source->imageData());
            if (!picture.isNull()) copy->setImageData(picture);
        } else if (type == QLatin1StringView("text/html")) {
            const QString html = WithoutNul(source->html());
            if (!html.isEmpty()) copy->setHtml(html);
        } else {
            const QByteArray data = source->data(type);
            if (!data.isEmpty()) copy->setData(type, data);
        }
        // The first listed type the source offers ends the search even when it read as empty: with
        // HTML listed before a picture, an offered but empty HTML leaves the picture out.
        break;
    }
    return copy;
}

void DropCarrying(QDropEvent* event, const QMimeData* data, const std::function<void(QDropEvent*)>& handle)
{
    QDropEvent carried(event->position(), event->possibleActions(), data, event->buttons(), event->modifiers());
    carried.setDropAction(event->dropAction());
    // Cleared so that only the handler's own accept counts; its answer and action are then copied
    // back, since the drag's source sees `event`, not `carried`.
    carried.setAccepted(false);
    handle(&carried);
    event->setDropAction(carried.dropAction());
    event->setAccepted(carried.isAccepted());
}

namespace {

// Whether the tag that starts at `at` (just after "<") is the named one.
bool TagIs(QStringView html, qsizetype at, QLatin1StringView name)
{
    if (at + name.size() > html.size()) return false;
    if (html.mid(at, name.size()).compare(name, Qt::CaseInsensitive) != 0) return false;
    if (at + name.size() == html.size()) return true;
    const QChar after = html.at(at + name.size());
    return after == QLatin1Char('>') || after == QLatin1Char('/') || after.isSpace();
}

} // namespace

// One pass over the text. `blank` outlives the tags stepped over, so "a <b> b</b>" counts 3: "a",
// one blank, "b". The loop ends once the count exceeds `enough`; such a result means only "too
// long", not the true length.
qsizetype HtmlTextLength(QStringView html, qsizetype enough)
{
    qsizetype count = 0;
    bool blank = false;   // the last character counted was a blank
    qsizetype i = 0;
    const qsizetype n = html.size();
    while (i < n && count <= enough) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('<')) {
            // A part that shows nothing is skipped to its end tag.
            QLatin1StringView hidden;
            for (QLatin1StringView name : {QLatin1StringView("head"), QLatin1StringView("style"),
                                           QLatin1StringView("script"), QLatin1StringView("title")})
                if (TagIs(html, i + 1, name)) hidden = name;
            if (html.mid(i, 4) == QLatin1StringView("<!--")) {
                // A comment may hold ">" itself, so its "-->" is looked for before the plain tag
                // search can stop too early; an unclosed one runs to the end.
                const qsizetype end = html.indexOf(QLatin1StringView("-->"), i + 4);
                i = end < 0 ? n : end + 3;
                continue;
            }
            const qsizetype close = html.indexOf(QLatin1Char('>'), i + 1);
            if (close < 0) break;
            i = close + 1;
            if (!hidden.isEmpty()) {
                const QString end = QStringLiteral("</") + hidden;
                // Stops on the end tag rather than past it: the next turn skips "</style>" as an
                // ordinary tag.
                const qsizetype at = html.indexOf(end, i, Qt::CaseInsensitive);
                i = at < 0 ? n : at;
            }
            continue;
        }
        if (c.isSpace()) {
            if (!blank) ++count;
            blank = true;
            ++i;
            continue;
        }
        blank = false;
        ++count;
        if (c == QLatin1Char('&')) {
            // An entity ("&amp;", "&#233;") is one character; a "&" that
            // starts none is itself.
            qsizetype end = i + 1;
            // The name may run to 12 characters. For "&#233;" `end` stops on ";" five places on,
            // and the shared step below moves past it; for "& b" only "&" is consumed.
            while (end < n && end - i <= 12 && (html.at(end).isLetterOrNumber() || html.at(end) == QLatin1Char('#')))
                ++end;
            if (end < n && end > i + 1 && html.at(end) == QLatin1Char(';')) i = end;
        } else if (c.isHighSurrogate() && i + 1 < n && html.at(i + 1).isLowSurrogate()) {
            ++count;   // two units of the text
            ++i;
        }
        ++i;
    }
    // Blanks at the edges and between blocks may not show: a run counted as
    // one blank is at most what the document keeps of it, so the count
    // never says more than the document would hold but by those edges.
    return count;
}

bool TypingOverflows(const QKeyEvent* key, qsizetype length, qsizetype selected, int maxLength, bool tabTyped)
{
    if (maxLength <= 0) return false;
    // Ctrl and Meta combinations are taken as commands, not text, so they are let through even in
    // a full box.
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    // Return and Enter start a paragraph, typed with any text or none.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return !Fits(length, selected, 1, maxLength);
    if (key->key() == Qt::Key_Tab && tabTyped) return !Fits(length, selected, 1, maxLength);
    const QString text = key->text();
    if (text.isEmpty()) return false;
    const QChar first = text.at(0);
    // Backspace and Delete can carry a control character as text; it is not printable, so a full
    // box can still be shortened.
    const bool typed = first.isPrint() || first == QLatin1Char('\r') || first == QLatin1Char('\n')
                       || (first == QLatin1Char('\t') && tabTyped);
    if (!typed) return false;
    // With 10 of 10 characters and 1 selected, one typed letter gives 10 - 1 + 1 = 10 and fits;
    // with none selected it gives 11 and overflows.
    return !Fits(length, selected, text.size(), maxLength);
}

bool CommitOverflows(const QInputMethodEvent* event, qsizetype length, qsizetype selected, int maxLength)
{
    if (event->commitString().isEmpty()) return false;
    return !Fits(length, selected, event->commitString().size(), maxLength);
}

void SayTooLong(int maxLength)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    MsgBox(QStringLiteral("This is too long to paste: the box holds at most %1 characters.")
               .arg(english.toString(maxLength)),
           vbInformation, QStringLiteral("Message"));
}

void SayPictureRefused()
{
    MsgBox(QStringLiteral("This cannot be pasted: it holds a picture that cannot be kept (a picture on the web, "
                          "or in a format other than PNG or JPEG)."),
           vbInformation, QStringLiteral("Message"));
}

void SayPictureTooBig(const QString& size)
{
    MsgBox(QStringLiteral("This cannot be pasted: the picture is %1, too big to keep (a picture is kept up to 32 MB "
                          "and 64 million pixels).")
               .arg(size),
           vbInformation, QStringLiteral("Message"));
}

void CopyFromOutside(QDropEvent* event)
{
    // No source object means the drag began in another program. An event left unaccepted keeps its
    // refusal, and where copying is not offered the action stays as it was.
    if (event->source() || !event->isAccepted()) return;
    if (event->possibleActions() & Qt::CopyAction) event->setDropAction(Qt::CopyAction);
}

void RefuseDrop(QDropEvent* event)
{
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}

bool MovesWithin(const QDropEvent* event, const QObject* box)
{
    // The drag may start from a child of the box, such as a scroll area's viewport, so the parents
    // are searched too.
    const QObject* source = event->source();
    while (source && source != box) source = source->parent();
    return source == box && event->dropAction() == Qt::MoveAction;
}

// In a move within the box the selection leaves its old place, so it is passed as giving way:
// moving 20 of 100 characters under a limit of 100 gives 100 - 20 + 20, which Fits accepts.
bool DropGate::enter(QDragEnterEvent* event, const QObject* box, qsizetype selected, const Takes& takes)
{
    // Worked out once as the drag comes in; the moves over the box follow it.
    refused_ = CarriesNothing(event->mimeData()) || !takes(event->mimeData(), MovesWithin(event, box) ? selected : 0);
    if (refused_) RefuseDrop(event);
    return !refused_;
}

bool DropGate::move(QDragMoveEvent* event)
{
    if (refused_) RefuseDrop(event);
    return !refused_;
}

DropGate::Drop DropGate::drop(QDropEvent* event, const QMimeData* data, const QObject* box, bool readOnly,
                              qsizetype selected, const Takes& takes)
{
    // The verdict from enter is cleared and not consulted: `data` is the box's copy and may differ
    // from what was offered then.
    refused_ = false;
    if (CarriesNothing(data) || readOnly) {
        RefuseDrop(event);
        return Drop::Refused;
    }
    if (!takes(data, MovesWithin(event, box) ? selected : 0)) {
        RefuseDrop(event);
        return Drop::TooLong;
    }
    return Drop::Taken;
}

} // namespace qv
