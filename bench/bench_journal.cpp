// The journal over days whose entries are far larger than a person writes,
// as pastes left them (goal: each within 2 s, the text laid out whole):
//   table   a 5 MB HTML table (about 50,000 rows of four cells) pasted and
//           stored as the journal stores it;
//   line    200,000 characters on one line, none of them a blank.
// Each is timed when its day is opened in the shown journal (the day read
// and the box drawn), and when the day is changed back and forth between it
// and a day of a few lines; the rest of the text is then laid out while the
// program waits for input, and the longest of those steps is counted.
#include "BenchTiming.h"
#include "HistoryGenerator.h"

#include "calendar/frmMainJournal.h"
#include "core/CalendarWriter.h"
#include "core/TimeText.h"
#include "core/globals.h"
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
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
    // The day shown as the calendar shows it and the box drawn.
    void show(const QDate& day)
    {
        qv::CurrentDate = qv::FormatStoredDate(day);
        w->reloadForNewDay();
        QCoreApplication::processEvents();
        w->RTB->viewport()->repaint();
    }
    // The rest of the text laid out, as the box does it while the program
    // waits for input; the longest single step, in ms (what a person typing
    // meanwhile would wait at most).
    double layOutRest()
    {
        QTextDocument* doc = w->RTB->document();
        double longest = 0;
        for (int steps = 0; steps < 100000; ++steps) {
            const double ns = qv::bench::Nanoseconds([] { QCoreApplication::processEvents(); });
            longest = std::max(longest, ns / 1e6);
            if (doc->lastBlock().layout()->lineCount() > 0) break;   // laid out to the end
        }
        return longest;
    }
};

const QDate& DayOf(int which) { return which == 0 ? Table : Line; }

void BM_JournalOpenDay(benchmark::State& state)
{
    Journal journal;
    const QDate& day = DayOf(int(state.range(0)));
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        journal.show(Small);
        state.ResumeTiming();
        journal.show(day);
        state.PauseTiming();
        longest = std::max(longest, journal.layOutRest());
        state.ResumeTiming();
    }
    state.counters["characters"] = double(journal.w->RTB->document()->characterCount());
    state.counters["longest_step_ms"] = longest;
}
BENCHMARK(BM_JournalOpenDay)->ArgName("table0_line1")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_JournalDayBackAndForth)->ArgName("table0_line1")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
