// Pictures the exchange pages name, fetched from the web site into a folder
// of the program folder ("images" for exercises, "recipes" for recipes).
#pragma once

#include <QString>

namespace qv {

inline constexpr qint64 MaxExchangePictureBytes = 10 * 1024 * 1024;

// Stores the picture `name` (a bare name, as ExchangePictureName gives it) in
// `folder`, fetched from the web site at `serverPath` + the name, unless the
// folder holds a file of that name already (letter case aside): such a file
// is never fetched again or replaced. Returns "" when the picture is there
// (or `name` is empty), else why it could not be fetched, in words. Only an
// answer 200 whose bytes are a JPEG, PNG, GIF or BMP picture is kept; a
// redirect is not followed. The call returns when the transfer has ended;
// meanwhile the windows answer, and after a moment a box "Fetching the
// picture <name>..." offers Cancel: Cancel, the box's close or the close of
// the window the fetch belongs to let go at once, with nothing stored,
// `cancelled` set and "the download was cancelled" returned.
QString FetchExchangePicture(const QString& name, const QString& folder, const QString& serverPath,
                             bool* cancelled = nullptr);

// How long the fetch waits before it shows its box.
inline constexpr int PictureWaitBoxAfterMs = 400;

} // namespace qv
