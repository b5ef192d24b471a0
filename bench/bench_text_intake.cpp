// A paste into the program's text boxes, refused or taken (goal: each under
// 0.5 s, the box drawn after it), in a rich-text box and a multi-line box
// that hold what a long-text column takes (65,535 characters):
//   table    a 5 MB HTML table that comes without its text (refused);
//   line     200,000 characters on one line, none a blank (refused);
//   lines    10,000 lines (refused);
//   fits     a 60,000-character line (taken).
// And an entry of 20 photos (1024 x 768 JPEGs, 14 MB of RTF) in the
// rich-text box: pasted as RTF, opened (setRtfText) and saved (rtfText);
// goal: each under 0.5 s (a picture is read as far as its size when the text
// opens, and written again from the bytes it came in).
#include "platform/MultiLineBox.h"
#include "platform/RichTextBox.h"
#include "platform/TextIntake.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QClipboard>
#include <QMimeData>
#include <benchmark/benchmark.h>

namespace {

QMimeData* Source(int which)
{
    auto* data = new QMimeData;
    switch (which) {
    case 0: {
        QString html = QStringLiteral("<table border=1>");
        for (int row = 0; html.size() < 5'000'000; ++row)
            html += QStringLiteral("<tr><td>Set %1</td><td>Back squat, paused</td><td>102.5 kg</td>"
                                   "<td>felt heavy on the last rep</td></tr>")
                        .arg(row);
        data->setHtml(html + QStringLiteral("</table>"));
        break;
    }
    case 1: data->setText(QString(200'000, QLatin1Char('x'))); break;
    case 2: {
        QStringList lines;
        for (int i = 0; i < 10'000; ++i) lines << QStringLiteral("Line %1 of a long note").arg(i);
        data->setText(lines.join(QLatin1Char('\n')));
        break;
    }
    default: data->setText(QString(60'000, QLatin1Char('y'))); break;
    }
    return data;
}

template <typename Box>
void PasteInto(benchmark::State& state)
{
    Box box;
    box.setMaxLength(qv::LongTextLength);
    box.resize(800, 500);
    box.show();
    // Nothing answers a refusal here: it is counted, not said.
    int refused = 0;
    QObject::connect(&box, &Box::insertRefused, [&refused] { ++refused; });
    const int which = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        box.clear();
        QApplication::clipboard()->setMimeData(Source(which));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        box.paste();
        QCoreApplication::processEvents();
        box.viewport()->repaint();
    }
    state.counters["refused"] = refused;
    state.counters["characters"] = double(box.document()->characterCount() - 1);
}

void BM_PasteIntoRichTextBox(benchmark::State& state) { PasteInto<qv::RichTextBox>(state); }
void BM_PasteIntoMultiLineBox(benchmark::State& state) { PasteInto<qv::MultiLineBox>(state); }

BENCHMARK(BM_PasteIntoRichTextBox)->ArgName("table0_line1_lines2_fits3")->DenseRange(0, 3)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteIntoMultiLineBox)->ArgName("table0_line1_lines2_fits3")->DenseRange(1, 3)->Iterations(3)->Unit(benchmark::kMillisecond);

// An RTF text of 20 photos, each between two lines of text.
QString PhotoEntry()
{
    static const QString rtf = [] {
        QString out = QStringLiteral("{\\rtf1\\ansi ");
        for (int i = 0; i < 20; ++i) {
            QImage photo(1024, 768, QImage::Format_RGB32);
            QPainter painter(&photo);
            for (int band = 0; band < 64; ++band)
                painter.fillRect(band * 16, 0, 16, 768, QColor::fromHsv((band * 5 + i * 17) % 360, 160, 200));
            painter.setPen(Qt::white);
            for (int y = 0; y < 768; y += 7) painter.drawLine(0, y, 1024, (y * 3 + i) % 768);
            painter.end();
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            photo.save(&buffer, "JPEG", 85);
            out += QStringLiteral("Run %1\\par {\\pict\\jpegblip\\picw1024\\pich768 ").arg(i)
                   + QString::fromLatin1(jpeg.toHex()) + QStringLiteral("}\\par ");
        }
        return out + QLatin1Char('}');
    }();
    return rtf;
}

void BM_RichTextPhotos(benchmark::State& state)
{
    qv::RichTextBox box;
    box.setMaxLength(qv::LongTextLength);
    box.resize(800, 500);
    box.show();
    const QString entry = PhotoEntry();
    const int step = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        box.clear();
        if (step > 0) box.setRtfText(entry);
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/rtf"), entry.toLatin1());
        QApplication::clipboard()->setMimeData(data);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (step == 0) box.paste();
        else if (step == 1) box.setRtfText(entry);
        else benchmark::DoNotOptimize(box.rtfText());
        QCoreApplication::processEvents();
        box.viewport()->repaint();
    }
    state.counters["rtf_bytes"] = double(entry.size());
}

BENCHMARK(BM_RichTextPhotos)->ArgName("paste0_open1_save2")->DenseRange(0, 2)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
