// A text of the user's (a meal's name, an add-in's name) as the caption of a
// tab, button, menu item, check box or frame. Qt reads an "&" in such a
// caption as the mark of an access key: it draws no "&" and underlines the
// letter after it, so "Fish & Chips" would show as "Fish _Chips". A user's
// "&" is a letter like any other and is shown as written.
#pragma once

#include <QString>

namespace qv {

// The caption that shows `text` as written: each "&" doubled.
QString CaptionText(const QString& text);

// The text a caption shows: its access-key marks dropped and "&&" read as
// "&". CaptionPlainText(CaptionText(t)) is t.
QString CaptionPlainText(const QString& caption);

} // namespace qv
