// Every statement of the translation editor on `translations`, tested
// without its window: a row per caption, a column per language from the
// third on.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <utility>

namespace qv {

bool HasTranslations();

struct TranslationLine {
    QString key;           // trans_id
    QString english;
    QString translation;   // of the language at the column position asked for
};
// The caption rows in English order, with the language of column `position`.
QList<TranslationLine> TranslationLines(int position);

// Stores each (trans_id, text) into the language column `column`, in one
// transaction.
void SaveTranslations(const QString& column, const QList<std::pair<qint64, QString>>& texts);

} // namespace qv
