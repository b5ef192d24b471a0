// The journal over days whose entries are far larger than a person writes,
// as pastes left them (goal: each within 2 s, the text laid out whole):
//   table   a 5 MB HTML table (about 50,000 rows of four cells) pasted and
//           stored as the journal stores it;
//   line    200,000 characters on one line, none of them a blank.
// Each is timed when its day is opened in the shown journal, and when the
// day is changed back and forth between it and a day of a few lines.
#include "HistoryGenerator.h"

#include "calendar/frmMainJournal.h"
#include "core/CalendarWriter.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

const QDate Small(2026, 12, 24);
const QDate Table(2026, 12, 25);
const QDate Line(2026, 12, 26);

QString TableRtf()
{
    QString html = QStringLiteral("<table border=1>");
    for (int row = 0; html.size() < 5'000'000; ++row)
        html += QStringLiteral("<tr><td>Set %1</td><td>Back squat, paused</td><td>102.5 kg</td>"
                               "<td>felt heavy on the last rep</td></tr>")
                    .arg(row);
    QTextDocument doc;
    doc.setHtml(html + QStringLiteral("</table>"));
    return qv::DocumentToRtf(&doc);
}

QString LineRtf()
{
    QTextDocument doc;
    doc.setPlainText(QString(200'000, QLatin1Char('x')));
    return qv::DocumentToRtf(&doc);
}

void AddEntry(qint64 user, const QDate& day, const QString& rtf)
{
    qv::AddCalendarRow(user, {.date = qv::FormatStoredDate(day), .activity = QStringLiteral("Journal"),
                              .name = QStringLiteral("Journal"), .startTime = QStringLiteral("09:00 AM"),
                              .endTime = QStringLiteral("09:30 AM"), .comment = rtf});
}

struct Journal {
    qv::bench::HistoryFolder folder{{.years = 0, .lastDay = Line}};
    qv::frmMainJournal* w = nullptr;
    Journal()
    {
        QTextDocument few;
        few.setPlainText(QStringLiteral("Legs today.\nSquats 5 x 5, then a walk."));
        AddEntry(folder.user(), Small, qv::DocumentToRtf(&few));
        AddEntry(folder.user(), Table, TableRtf());
        AddEntry(folder.user(), Line, LineRtf());
        qv::CurrentDate = qv::FormatStoredDate(Small);
        w = qv::DefaultInstance<qv::frmMainJournal>();
        w->resize(1200, 800);
        w->Show();
        QCoreApplication::processEvents();
    }
    ~Journal()
    {
        qv::Form::unloadAll();
        QCoreApplication::processEvents();
    }
    // The day shown as the calendar shows it, its text laid out to the end
    // and the box drawn.
    void show(const QDate& day)
    {
        qv::CurrentDate = qv::FormatStoredDate(day);
        w->reloadForNewDay();
        QTextDocument* doc = w->RTB->document();
        benchmark::DoNotOptimize(doc->documentLayout()->blockBoundingRect(doc->lastBlock()));
        w->RTB->viewport()->repaint();
    }
};

const QDate& DayOf(int which) { return which == 0 ? Table : Line; }

void BM_JournalOpenDay(benchmark::State& state)
{
    Journal journal;
    const QDate& day = DayOf(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        journal.show(Small);
        state.ResumeTiming();
        journal.show(day);
    }
    state.counters["characters"] = double(journal.w->RTB->document()->characterCount());
}
BENCHMARK(BM_JournalOpenDay)->ArgName("table0_line1")->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond);

// To the large day, to the small one and back, as a person going through
// the calendar does.
void BM_JournalDayBackAndForth(benchmark::State& state)
{
    Journal journal;
    const QDate& day = DayOf(int(state.range(0)));
    journal.show(day);
    for (auto _ : state) {
        journal.show(Small);
        journal.show(day);
    }
}
BENCHMARK(BM_JournalDayBackAndForth)->ArgName("table0_line1")->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
