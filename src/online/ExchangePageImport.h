// The exchange import inside the HTML viewer: a page of the web site that
// finished loading and bears an import title is read (one script that returns
// its elements' texts), its rows are written and the closing message, or the
// failure, is shown. One import runs at a time: a page that finishes while an
// import writes or shows its message is not imported (logged).
#pragma once

#include <QString>
#include <QStringList>

namespace qv {

class HtmlViewer;

// What the viewer's page-finished hook runs (RegisterOnline sets it).
void ImportExchangePageOf(HtmlViewer* view);

// The script that reads a page kind's elements: an object with each id's text
// (the form field's value for "Category"), null for an element the page lacks.
QString ExchangeReadScript(const QStringList& ids);

} // namespace qv
