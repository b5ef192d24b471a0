/*
 * Lists the rows of the program database's translations table with one language's text each, and
 * writes edited texts back by row id. Reading picks the language by column position, saving by
 * column name.
 */
#include "core/TranslationRows.h"

#include "core/Database.h"
#include "core/Localisation.h"
#include "core/RowWriter.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qv {

bool HasTranslations() { return Scalar(ProgramDb(), QStringLiteral("SELECT count(*) FROM translations")).toInt() > 0; }

QList<TranslationLine> TranslationLines(int position)
{
    QList<TranslationLine> lines;
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT * FROM translations ORDER BY english"));
    // A position past the last column gives empty texts instead of failing.
    const int columns = q.record().count();
    while (q.next()) {
        // Rows of texts that are no captions (left by older versions) are not shown.
        if (!IsCaptionText(q.value(1).toString())) continue;
        lines.append({q.value(0).toString(), q.value(1).toString(),
                      position < columns ? q.value(position).toString() : QString()});
    }
    return lines;
}

void SaveTranslations(const QString& column, const QList<std::pair<qint64, QString>>& texts)
{
    // One transaction spans all rows; an update that throws leaves before the commit is reached.
    Transaction transaction(ProgramDb());
    for (const auto& [id, text] : texts)
        UpdateRows(ProgramDb(), QStringLiteral("translations"), {{column, text}}, {{QStringLiteral("trans_id"), id}});
    transaction.commit();
}

} // namespace qv
