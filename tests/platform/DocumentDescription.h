// A readable description of a text document's formatted content, for
// comparing documents in tests: one line per paragraph, then one line per run
// of text in one format.
#pragma once

#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace qv::test {

inline QString DescribeFormat(const QTextCharFormat& f, const QFont& defaultFont)
{
    const QFont font = f.font().resolve(defaultFont);
    QString s = font.family() + QLatin1Char(' ') + QString::number(font.pointSizeF());
    if (font.bold()) s += QStringLiteral(" bold");
    if (font.italic()) s += QStringLiteral(" italic");
    if (font.underline()) s += QStringLiteral(" underline");
    if (font.strikeOut()) s += QStringLiteral(" strike");
    if (f.foreground().style() != Qt::NoBrush) s += QLatin1Char(' ') + f.foreground().color().name();
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) s += QStringLiteral(" super");
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) s += QStringLiteral(" sub");
    return s;
}

inline QString AlignmentName(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter) return QStringLiteral("centre");
    if (a & Qt::AlignJustify) return QStringLiteral("justify");
    if (a & Qt::AlignRight) return QStringLiteral("right");
    return QStringLiteral("left");
}

// "paragraph <alignment>[ bullet]: <text>" followed by "  <text> | <format>"
// for each run; runs of one format are joined.
inline QStringList Describe(const QTextDocument& doc)
{
    QStringList lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString head = QStringLiteral("paragraph ") + AlignmentName(b.blockFormat().alignment());
        if (b.textList()) head += QStringLiteral(" bullet");
        lines << head + QStringLiteral(": ") + b.text();
        QString runText;
        QString runFormat;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QString format = DescribeFormat(f.charFormat(), doc.defaultFont());
            if (format != runFormat && !runText.isEmpty()) {
                lines << QStringLiteral("  ") + runText + QStringLiteral(" | ") + runFormat;
                runText.clear();
            }
            runText += f.text();
            runFormat = format;
        }
        if (!runText.isEmpty()) lines << QStringLiteral("  ") + runText + QStringLiteral(" | ") + runFormat;
    }
    return lines;
}

// The paragraphs' texts alone.
inline QStringList Paragraphs(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) out << b.text();
    return out;
}

// The format of the first character of `text` in the document.
inline QTextCharFormat FormatOf(const QTextDocument& doc, const QString& text)
{
    const QTextCursor found = doc.find(text);
    if (found.isNull()) return QTextCharFormat();
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat();
}

inline QTextBlock BlockOf(const QTextDocument& doc, const QString& text)
{
    const QTextCursor found = doc.find(text);
    return found.isNull() ? QTextBlock() : found.block();
}

} // namespace qv::test
