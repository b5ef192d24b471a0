// What every box that stores text takes in (typing, a paste, a drop), beside
// the rule of platform/MultiLineBox.h that a paste of nothing is skipped:
// - a box has one limit, the most characters its stored column holds, that
//   typing and pasting alike keep; a paste is counted before anything is
//   laid out (a 5 MB HTML page is never laid out to be counted), and one
//   that would go over is refused whole;
// - a drop the box will not take is refused in the drag's own events, so
//   that its source is told Ignore and keeps what was dragged, and a drop
//   from another program is a copy, never a move;
// - NUL characters never come in;
// - what a paste or a drop brings is read from the outside data once, into a
//   copy of the box's own (IntakeCopy), and every decision and the insert are
//   made from that copy alone: another program's clipboard or drag answers
//   each read anew, and gives nothing once its owner has ended, so two reads
//   of one paste can disagree.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMimeData;
class QObject;

namespace qv {

// The MIME type under which QMimeData holds a picture (imageData()).
inline constexpr QLatin1StringView ImageMime{"application/x-qt-image"};
// In IntakeCopy's list: the first format of a picture ("image/...") the
// source offers, copied as its bytes.
inline constexpr QLatin1StringView AnyPictureMime{"image/*"};

// A copy of what `source` brings: its list of formats asked for once, then
// its plain text, and the first of `richer` that the list holds (a MIME type,
// or ImageMime for a picture), each read once. A format that reads as
// nothing is left out, so a copy of data whose owner ended carries nothing.
// The text comes without NUL characters.
std::unique_ptr<QMimeData> IntakeCopy(const QMimeData* source, const QStringList& richer = {});

// Hands a drop to `handle` (the box's own drop handling) as an event that
// carries `data` in place of the outside data, and passes its answer (taken
// or not, and the action) back to `event`.
void DropCarrying(QDropEvent* event, const QMimeData* data, const std::function<void(QDropEvent*)>& handle);

// What a long-text column takes from a box.
constexpr int LongTextLength = 65535;

// The text without its NUL characters.
QString WithoutNul(QString text);

// The number of characters an HTML text shows, counted without reading it
// into a document: the characters outside its tags (an entity one, a run of
// blanks one), none of its head, style or script. It stops counting past
// `enough`. It never counts more than the document would hold.
qsizetype HtmlTextLength(QStringView html, qsizetype enough);

// Whether a key typed into a box holding `length` characters, `selected` of
// them selected, would make it longer than `maxLength` (0: no limit). A tab
// counts only where it is typed (`tabTyped`).
bool TypingOverflows(const QKeyEvent* key, qsizetype length, qsizetype selected, int maxLength, bool tabTyped);

// The same for what an input method commits.
bool CommitOverflows(const QInputMethodEvent* event, qsizetype length, qsizetype selected, int maxLength);

// Whether `added` characters fit into a box holding `length`, `replaced` of
// them given way (0: no limit).
inline bool Fits(qsizetype length, qsizetype replaced, qsizetype added, int maxLength)
{
    return maxLength <= 0 || length - replaced + added <= maxLength;
}

// Says that a paste or drop was refused for the box's limit, in a message
// box: the box holds at most `maxLength` characters.
void SayTooLong(int maxLength);

// Says that a paste or drop was refused for a picture it holds that cannot
// be kept.
void SayPictureRefused();

// Says that a paste or drop was refused for a picture too big to keep, of
// `size` (its bytes or pixels in words).
void SayPictureTooBig(const QString& size);

// A drop that another program started: the box takes a copy, so the source
// keeps its text (called after the box's own handling of the event).
void CopyFromOutside(QDropEvent* event);

// Refuses a drag event: its source is told Ignore.
void RefuseDrop(QDropEvent* event);

// True when a drop is the box's own text moved within it (its length stays).
bool MovesWithin(const QDropEvent* event, const QObject* box);

// The drag over one box that takes text: it refuses, in the drag's own
// events, a drop that brings nothing, that the box cannot take or that its
// limit would not hold (`takes`: whether the source fits with `replaced`
// characters given way). Each call says whether the box's own handling of the
// event goes on; the box then calls CopyFromOutside.
class DropGate {
public:
    using Takes = std::function<bool(const QMimeData* source, qsizetype replaced)>;
    enum class Drop { Taken, Refused, TooLong };

    bool enter(QDragEnterEvent* event, const QObject* box, qsizetype selected, const Takes& takes);
    bool move(QDragMoveEvent* event);
    // TooLong: refused for the box's limit, which the box then says. `data`
    // is the box's copy of what is dropped (IntakeCopy).
    Drop drop(QDropEvent* event, const QMimeData* data, const QObject* box, bool readOnly, qsizetype selected,
              const Takes& takes);

private:
    bool refused_ = false;
};

} // namespace qv
