// The layers of the program, checked on the source tree: an include that
// points the wrong way fails the suite. The build enforces the same rules
// (each library compiles against an include root that holds only what it may
// see); this is the second net.
//
//   platform     Qt only (no database module)
//   core         platform
//   records      core, platform
//   an area      records, core, platform and its own folder
//   mainwindow   every area, records, core, platform
//   app          everything
#include "../support/Printers.h"

#include <QDir>
#include <QMap>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// True when the folder holds sources of its own (not only folders of them).
bool HoldsSources(const QDir& folder)
{
    return !folder.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files).isEmpty();
}

// The layer a path below src/ belongs to: "platform", "core", "records",
// "mainwindow", "app", or an area ("calendar", "strength/log": a folder that
// holds only folders holds an area in each of them). Empty for a file of src/
// itself.
QString LayerOf(const QDir& src, const QString& relative)
{
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() < 2) return {};
    if (parts.size() >= 3 && !HoldsSources(QDir(src.filePath(parts[0]))))
        return parts[0] + QLatin1Char('/') + parts[1];
    return parts[0];
}

int Rank(const QString& layer)
{
    if (layer == QLatin1String("platform")) return 0;
    if (layer == QLatin1String("core")) return 1;
    if (layer == QLatin1String("records")) return 2;
    if (layer == QLatin1String("mainwindow")) return 4;
    if (layer == QLatin1String("app")) return 5;
    return 3;   // an area
}

bool Allowed(const QString& from, const QString& to)
{
    if (from == to || to.isEmpty()) return true;
    const int below = Rank(to);
    const int above = Rank(from);
    if (below < 3) return below < above;                 // platform, core, records: from any higher layer
    if (below == 3) return above >= 4;                   // an area: from the main window and the app only
    return below == 4 && above == 5;                     // the main window: from the app only
}

// Every wrong include under root/src, as "file: include".
QStringList LayerViolations(const QString& root)
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    const QDir src(root + QStringLiteral("/src"));
    QStringList wrong;
    QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = src.relativeFilePath(file);
        const QString from = LayerOf(src, relative);
        if (from.isEmpty()) continue;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            wrong << relative + QStringLiteral(": cannot be read");
            continue;
        }
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QRegularExpressionMatch m = include.match(in.readLine());
            if (!m.hasMatch()) continue;
            const QString target = m.captured(2).trimmed();
            const bool angle = m.captured(1) == QLatin1String("<");
            if (angle && from == QLatin1String("platform")
                && (target.startsWith(QLatin1String("QSql"), Qt::CaseInsensitive)
                    || target.startsWith(QLatin1String("QtSql"))))
                wrong << relative + QStringLiteral(": ") + target;
            QString resolved;
            if (target.startsWith(QLatin1String("../")) || target.startsWith(QLatin1String("./"))) {
                // Relative to the including file: where it lands below src/.
                resolved = QDir::cleanPath(QFileInfo(relative).path() + QLatin1Char('/') + target);
                if (resolved.startsWith(QLatin1String("../"))) {
                    wrong << relative + QStringLiteral(": ") + target;
                    continue;
                }
            } else if (!target.contains(QLatin1Char('/'))) {
                continue;   // beside the including file, or a library's own header
            } else {
                resolved = QDir::cleanPath(target);
                // <QtCore/QString> and the like: only folders of src/ are layers.
                if (angle && !QFileInfo(src.filePath(resolved.section(QLatin1Char('/'), 0, 0))).isDir()) continue;
            }
            if (!Allowed(from, LayerOf(src, resolved))) wrong << relative + QStringLiteral(": ") + target;
        }
    }
    wrong.sort();
    return wrong;
}

// Every line under root/src of the files matching `names` that `pattern`
// matches, as "file:line"; `skip` leaves files out by their path below src/.
QStringList LinesMatching(const QString& root, const QStringList& names, const QRegularExpression& pattern,
                          const std::function<bool(const QString&)>& skip = {})
{
    const QDir src(root + QStringLiteral("/src"));
    QStringList found;
    QDirIterator it(src.path(), names, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = src.relativeFilePath(it.next());
        if (skip && skip(relative)) continue;
        QFile f(src.filePath(relative));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        QTextStream in(&f);
        for (int line = 1; !in.atEnd(); ++line)
            if (pattern.match(in.readLine()).hasMatch()) found << relative + QLatin1Char(':') + QString::number(line);
    }
    found.sort();
    return found;
}

// Every hook held outside RunTimeHook: a std::function (or a table of them)
// kept in a static, which ResetRunTimeState would not empty. Platform has no
// hooks of the program; core/globals.cpp holds the list of resets itself.
QStringList HooksOutsideRunTimeHook(const QString& root)
{
    static const QRegularExpression held(QStringLiteral(R"(\bstatic\s+[^;=(]*std::function\s*<)"));
    return LinesMatching(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, held, [](const QString& relative) {
        return relative.startsWith(QLatin1String("platform/")) || relative == QLatin1String("core/globals.cpp")
            || relative == QLatin1String("core/RunTimeHook.h");
    });
}

// Every SQL statement written in a window's source (frm*.cpp): a string that
// holds SELECT, INSERT INTO, UPDATE .. SET or DELETE FROM. A window's
// statements belong in its *Rows module.
QStringList SqlInWindows(const QString& root)
{
    static const QRegularExpression sql(
        QStringLiteral(R"("[^"]*\b(SELECT\s+\S|INSERT\s+INTO\s|UPDATE\s+\S+\s+SET\s|DELETE\s+FROM\s))"));
    return LinesMatching(root, {QStringLiteral("frm*.cpp")}, sql);
}

// The source with its comments and its string and character literals blanked
// (raw strings included), so that braces and keywords in them are not read.
QString CodeOnly(const QString& text)
{
    static const QRegularExpression noise(
        QStringLiteral(R"re(//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')re"),
        QRegularExpression::DotMatchesEverythingOption);
    QString code = text;
    QRegularExpressionMatchIterator it = noise.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i)
            if (code[i] != QLatin1Char('\n')) code[i] = QLatin1Char(' ');
    }
    return code;
}

// Every class, struct, union and enum defined at namespace scope outside an
// anonymous namespace whose qualified name is defined in more than one file
// under root/src, as "qv::Name: file, file". The program links every area
// into one binary: two such definitions break the one-definition rule, and
// the inline functions the compiler makes for one type (a QList's copy, a
// destructor) silently serve the other.
QStringList TypesDefinedTwice(const QString& root)
{
    static const QRegularExpression token(QStringLiteral(
        R"(\bnamespace\s*([\w:]*)\s*\{|\b(?:struct|class|union|enum(?:\s+(?:class|struct))?)\s+([A-Za-z_][\w:]*)\s*(?:final\s*)?(?::[^;{}()]*)?\{|[{}])"));
    const QDir src(root + QStringLiteral("/src"));
    QMap<QString, QStringList> places;
    QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = src.relativeFilePath(it.next());
        QFile f(src.filePath(relative));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        // Each open brace: the namespace it opens, or empty for any other block.
        QStringList scopes;
        QRegularExpressionMatchIterator m = token.globalMatch(CodeOnly(QString::fromUtf8(f.readAll())));
        while (m.hasNext()) {
            const QRegularExpressionMatch t = m.next();
            if (t.captured(0) == QLatin1String("}")) {
                if (!scopes.isEmpty()) scopes.removeLast();
                continue;
            }
            if (t.captured(0).startsWith(QLatin1String("namespace"))) {
                scopes << (t.captured(1).isEmpty() ? QStringLiteral("(anonymous)") : t.captured(1));
                continue;
            }
            const QString name = t.captured(2);
            const bool atNamespaceScope = std::all_of(scopes.cbegin(), scopes.cend(), [](const QString& s) {
                return !s.isEmpty() && s != QLatin1String("(anonymous)");
            });
            // Out-of-line nested classes (Outer::Inner) belong to their outer class.
            if (!name.isEmpty() && atNamespaceScope && !name.contains(QLatin1Char(':'))) {
                const QString qualified = (scopes + QStringList{name}).join(QStringLiteral("::"));
                if (!places[qualified].contains(relative)) places[qualified] << relative;
            }
            scopes << QString();
        }
    }
    QStringList twice;
    for (auto p = places.cbegin(); p != places.cend(); ++p)
        if (p->size() > 1) twice << p.key() + QStringLiteral(": ") + p->join(QStringLiteral(", "));
    return twice;
}

// The files of src/ outside platform/ that answer a press or a click on a
// list or a widget of their own (Qt's item clicks and presses, a mouse
// event handler): a list the windows act on by a pick answers its selection,
// whatever made it, so that the arrow keys pick as a click does.
QStringList MouseAnswers(const QString& root)
{
    static const QRegularExpression mouse(QStringLiteral(
        R"(\b(?:itemClicked|itemPressed|mousePressEvent|mouseReleaseEvent|mouseDoubleClickEvent)\b|QAbstractItemView::(?:clicked|pressed)\b|QListView::(?:clicked|pressed)\b)"));
    const QDir src(root + QStringLiteral("/src"));
    QStringList found;
    QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = src.relativeFilePath(it.next());
        if (relative.startsWith(QLatin1String("platform/"))) continue;
        QFile f(src.filePath(relative));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        if (mouse.match(CodeOnly(QString::fromUtf8(f.readAll()))).hasMatch()) found << relative;
    }
    found.sort();
    return found;
}

// The files under root/src whose code waits with the person's clicks and
// keys shut out (ExcludeUserInputEvents), once for each such wait.
QStringList WaitsThatShutOutThePerson(const QString& root)
{
    static const QRegularExpression shut(QStringLiteral(R"(\bExcludeUserInputEvents\b)"));
    QStringList files;
    for (const QString& place : LinesMatching(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, shut))
        files << place.section(QLatin1Char(':'), 0, 0);
    return files;
}

// The sources under root/src that print (name a printer and paint on it,
// hand it to the web engine or open a print preview) without the print door
// (PrintThroughDoor, or the door's send after a print the engine runs), and
// those that send a job around the door's send: a call of the print client's
// own sending, or a painter or a print begun on the program's printer, whose
// engine would send the job on the window's thread and wait there.
QStringList PrintsPastTheDoor(const QString& root)
{
    static const QRegularExpression prints(
        QStringLiteral(R"(\bQPainter\b|printToPdf\s*\(|->print\s*\(|\bQPrintPreviewDialog\b|\bprintPages\s*\()"));
    static const QRegularExpression door(QStringLiteral(R"(\b(PrintThroughDoor|SendPdfToPrinter)\s*\()"));
    static const QRegularExpression around(QStringLiteral(
        R"(\bcups(PrintFiles?|CreateJob|StartDocument|SendRequest)\w*\s*\(|)"
        R"((\bQPainter\s+\w+\s*\(|\.begin\s*\(|\bprint\s*\()\s*&?\s*(ProgramPrinter|printer)\s*\(\s*\)\s*\))"));
    // The door itself and its send, the rich text's pages drawn into a job
    // begun there, and the web engine's adapter, which only the HTML viewer
    // drives.
    static const QStringList inside {QStringLiteral("platform/PrintDoor.cpp"), QStringLiteral("platform/PrintServer.cpp"),
                                     QStringLiteral("platform/RichTextBox.cpp"), QStringLiteral("webengine/WebEngine.cpp")};
    const QDir src(root + QStringLiteral("/src"));
    QStringList past;
    QDirIterator it(src.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = src.relativeFilePath(file);
        if (inside.contains(relative)) continue;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        const QString code = CodeOnly(QString::fromUtf8(f.readAll()));
        if ((code.contains(QLatin1String("QPrinter")) && code.contains(prints) && !code.contains(door))
            || code.contains(around))
            past << relative;
    }
    past.sort();
    return past;
}

// The sources under root/src that run SQL through a query of their own
// (QSqlQuery made from a connection, prepared or run with a text) instead of
// Exec or Statement, whose write door gives every writing statement a
// Transaction: its wait for another writer is shown and can be cancelled. A
// source that opens the files it reads read only writes nothing there.
QStringList StatementsPastTheWriteDoor(const QString& root)
{
    static const QRegularExpression own(
        QStringLiteral(R"(\bQSqlQuery\s*(\w+\s*)?[({;]|\.(prepare|execBatch)\s*\(|\bexec\s*\(\s*(QStringLiteral|QLatin1String|"|\w+\s*\)))"));
    const QDir src(root + QStringLiteral("/src"));
    QStringList past;
    QDirIterator it(src.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = src.relativeFilePath(file);
        if (relative.startsWith(QLatin1String("core/Database."))) continue;   // the door
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        const QString text = QString::fromUtf8(f.readAll());
        const QString code = CodeOnly(text);
        if (!code.contains(QLatin1String("QSql"))) continue;
        if (code.contains(own) && !text.contains(QLatin1String("QSQLITE_OPEN_READONLY"))) past << relative;
    }
    past.sort();
    return past;
}

// The sources (headers and sources) under root/src, but `exempt`, whose code
// (comments and texts left out) matches `pattern`, sorted.
QStringList SourcesWhoseCodeMatches(const QString& root, const QRegularExpression& pattern, const QStringList& exempt)
{
    const QDir src(root + QStringLiteral("/src"));
    QStringList found;
    QDirIterator it(src.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = src.relativeFilePath(file);
        if (exempt.contains(relative)) continue;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        if (CodeOnly(QString::fromUtf8(f.readAll())).contains(pattern)) found << relative;
    }
    found.sort();
    return found;
}

// The sources under root/src that handle events in the middle of their work
// (processEvents) other than through the write door's YieldToEvents, which
// keeps the saves those events begin out of a change left open meanwhile.
// The platform's own waits know of no change.
QStringList YieldsPastTheDoor(const QString& root)
{
    static const QRegularExpression yields(QStringLiteral(R"(\bprocessEvents\s*\()"));
    QStringList found = SourcesWhoseCodeMatches(root, yields, {QStringLiteral("core/Database.cpp")});
    found.removeIf([](const QString& file) { return file.startsWith(QLatin1String("platform/")); });
    return found;
}

// The sources under root/src that start a thread other than through
// StartThread (platform/Thread.cpp), whose net catches what its work throws.
QStringList ThreadsPastTheNet(const QString& root)
{
    static const QRegularExpression starts(QStringLiteral(
        R"(\bstd::(thread|jthread|async)\b|\bQThread::create\b|\bnew\s+QThread\b|public\s+QThread\b|)"
        R"(\bQThread\s+\w+\s*[;({]|\bQtConcurrent\b|\bQThreadPool\b|\bpthread_create\b)"));
    return SourcesWhoseCodeMatches(root, starts, {QStringLiteral("platform/Thread.cpp")});
}

// The sources under root/src that make a button a default, or turn Qt's
// "auto default" on or off, past the window kit's door (Form's
// setDefaultButton and the rule beside it).
QStringList DefaultsPastTheDoor(const QString& root)
{
    static const QRegularExpression defaults(QStringLiteral(R"(\b(setDefault|setAutoDefault)\s*\()"));
    return SourcesWhoseCodeMatches(root, defaults,
                                   {QStringLiteral("platform/forms/Form.cpp"), QStringLiteral("platform/forms/DefaultButtons.cpp")});
}

// The places under root/src that write a figure into a box, a list's edit
// text, a label or a grid cell's text in the stored form (PlainNumber,
// StoredValueText, QString::number) instead of through the door
// (BoxNumber, BoxValueText, a grid's setNumber), as "file:line". The door
// itself (core/Numbers.cpp) and the platform, which knows no desktop of the
// program's own, are not walked.
QStringList NumbersPastTheDoor(const QString& root)
{
    static const QRegularExpression write(QStringLiteral(R"([\w\]\)](?:->|\.)set(?:Edit)?Text\s*\(([^;]*);)"));
    static const QRegularExpression stored(QStringLiteral(R"(\b(PlainNumber|StoredValueText|QString\s*::\s*number)\s*\()"));
    const QDir src(root + QStringLiteral("/src"));
    QStringList past;
    QDirIterator it(src.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = src.relativeFilePath(file);
        if (relative == QLatin1String("core/Numbers.cpp") || relative.startsWith(QLatin1String("platform/"))) continue;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        const QString code = CodeOnly(QString::fromUtf8(f.readAll()));
        QRegularExpressionMatchIterator m = write.globalMatch(code);
        while (m.hasNext()) {
            const QRegularExpressionMatch w = m.next();
            if (!stored.match(w.captured(1)).hasMatch()) continue;
            past << QStringLiteral("%1:%2").arg(relative).arg(code.left(w.capturedStart()).count(QLatin1Char('\n')) + 1);
        }
    }
    past.sort();
    return past;
}

// Every test source under root/tests (not its support or data) that does not
// reach `header` through its quoted includes: a header beside the including
// file or below tests/, followed through the headers it includes in turn.
QStringList TestsNotReaching(const QString& root, const QString& header)
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    const QDir tests(root + QStringLiteral("/tests"));
    const QString wanted = QDir::cleanPath(tests.filePath(header));
    QMap<QString, bool> reaches;   // by file: known to reach it (false while it is followed)
    const std::function<bool(const QString&)> follow = [&](const QString& file) -> bool {
        if (file == wanted) return true;
        if (reaches.contains(file)) return reaches.value(file);
        reaches.insert(file, false);
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QRegularExpressionMatch m = include.match(in.readLine());
            if (!m.hasMatch()) continue;
            for (const QString& base : {QFileInfo(file).path(), tests.path()}) {
                const QString target = QDir::cleanPath(base + QLatin1Char('/') + m.captured(1));
                if (QFileInfo::exists(target) && follow(target)) {
                    reaches.insert(file, true);
                    return true;
                }
            }
        }
        return false;
    };
    QStringList missing;
    QDirIterator it(tests.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = tests.relativeFilePath(file);
        if (relative.startsWith(QLatin1String("support/")) || relative.startsWith(QLatin1String("data/"))) continue;
        if (!follow(QDir::cleanPath(file))) missing << relative;
    }
    missing.sort();
    return missing;
}

void Write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A door's check: `find` over the real source tree finds nothing, and over
// a sample tree of the planted files (a path under src/ and its text) finds
// exactly `expected`, so the finder itself is seen to find.
void CheckDoor(const std::function<QStringList(const QString&)>& find,
               const QList<QPair<QString, QByteArray>>& planted, const QStringList& expected)
{
    const QString root = qEnvironmentVariable("QV_SOURCE_DIR");
    ASSERT_FALSE(root.isEmpty()) << "QV_SOURCE_DIR is not set: run the tests through ctest";
    const QStringList past = find(root);
    EXPECT_TRUE(past.isEmpty()) << past.join(QLatin1Char('\n')).toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& [path, text] : planted) Write(dir.path() + QStringLiteral("/src/") + path, text);
    EXPECT_EQ(find(dir.path()), expected);
}


TEST(ArchitectureTest, TheSourceTreeKeepsItsLayers)
{
    const QString root = qEnvironmentVariable("QV_SOURCE_DIR");
    ASSERT_FALSE(root.isEmpty()) << "QV_SOURCE_DIR is not set: run the tests through ctest";
    ASSERT_TRUE(QDir(root + QStringLiteral("/src/core")).exists());
    const QStringList wrong = LayerViolations(root);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
}

TEST(ArchitectureTest, EveryHookIsARunTimeHook)
{
    const QString root = qEnvironmentVariable("QV_SOURCE_DIR");
    ASSERT_FALSE(root.isEmpty()) << "QV_SOURCE_DIR is not set: run the tests through ctest";
    const QStringList wrong = HooksOutsideRunTimeHook(root);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString src = dir.path() + QStringLiteral("/src/");
    Write(src + "core/WeighInHooks.cpp", "namespace {\nstd::function<void(bool)>& opener()\n{\n"
                                         "    static std::function<void(bool)> open;\n    return open;\n}\n}\n");
    Write(src + "core/CardioHooks.cpp", "auto& Shower() { return RunTimeHook<CardioWindowTag, void()>(); }\n");
    Write(src + "calendar/Menus.cpp", "static QHash<QString, std::function<void()>> menus;\n");
    EXPECT_EQ(HooksOutsideRunTimeHook(dir.path()),
              (QStringList{QStringLiteral("calendar/Menus.cpp:1"), QStringLiteral("core/WeighInHooks.cpp:4")}));
}

TEST(ArchitectureTest, WindowsHoldNoSql)
{
    const QString root = qEnvironmentVariable("QV_SOURCE_DIR");
    ASSERT_FALSE(root.isEmpty()) << "QV_SOURCE_DIR is not set: run the tests through ctest";
    const QStringList wrong = SqlInWindows(root);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString src = dir.path() + QStringLiteral("/src/");
    Write(src + "calendar/frmSearchLog.cpp",
          "QSqlQuery q = Exec(UserDb(), QStringLiteral(\"SELECT \\\"key\\\" FROM calendar\"));\n"
          "MsgBox(QStringLiteral(\"Select a day first.\"));\n");
    Write(src + "profile/frmGoals.cpp", "// DELETE FROM in a comment is no statement\n"
                                        "Exec(db, \"DELETE FROM Goals WHERE Goals_id = ?\", {key});\n"
                                        "const QString s = \"UPDATE Goals SET WORDER = ?\";\n"
                                        "const QString i = QStringLiteral(\"INSERT INTO lists (item) VALUES (?)\");\n");
    Write(src + "profile/GoalRows.cpp", "Exec(db, \"DELETE FROM Goals WHERE Goals_id = ?\", {key});\n");
    EXPECT_EQ(SqlInWindows(dir.path()),
              (QStringList{QStringLiteral("calendar/frmSearchLog.cpp:1"), QStringLiteral("profile/frmGoals.cpp:2"),
                           QStringLiteral("profile/frmGoals.cpp:3"), QStringLiteral("profile/frmGoals.cpp:4")}));
}

// A list the windows act on by a pick follows its selection, so that an
// entry chosen by the keys does what a click on it does. The few that answer
// the mouse as well do so for what only a mouse does, each named here with
// its reason; a new one fails here until it is checked and named.
TEST(ArchitectureTest, ListsAnswerAPickByTheirSelection)
{
    const QString root = qEnvironmentVariable("QV_SOURCE_DIR");
    ASSERT_FALSE(root.isEmpty()) << "QV_SOURCE_DIR is not set: run the tests through ctest";
    const QStringList named = {
        // The workout side list: a press on the chosen entry starts its drag and
        // a second click on it chooses it again; the choice is its selection.
        QStringLiteral("strength/log/frmMainWorkouts.cpp"),
        QStringLiteral("strength/log/frmMainWorkouts.h"),
        // The wellness pick list: a press starts the drag of the picked entry;
        // the pick is its selection, and a click beside the entries picks none.
        QStringLiteral("wellness/WellnessItemList.cpp"),
        QStringLiteral("wellness/WellnessItemList.h"),
    };
    EXPECT_EQ(MouseAnswers(root), named);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Write(dir.path() + "/src/cardio/frmMainCardio.cpp",
          "connect(lstWorkouts, &QListWidget::itemClicked, this, [this] { cmdDelete->setEnabled(true); });\n");
    Write(dir.path() + "/src/platform/SpreadGrid.cpp", "void SpreadGrid::mousePressEvent(QMouseEvent*) {}\n");
    Write(dir.path() + "/src/foods/frmFoods.cpp", "// itemClicked in a comment answers nothing\n");
    EXPECT_EQ(MouseAnswers(dir.path()), QStringList{QStringLiteral("cardio/frmMainCardio.cpp")});
}

TEST(ArchitectureTest, EachTypeHasOneDefinitionInTheProgram)
{
    const QString root = qEnvironmentVariable("QV_SOURCE_DIR");
    ASSERT_FALSE(root.isEmpty()) << "QV_SOURCE_DIR is not set: run the tests through ctest";
    const QStringList wrong = TypesDefinedTwice(root);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString src = dir.path() + QStringLiteral("/src/");
    Write(src + "recipes/RecipeRows.h", "namespace qv {\nstruct StoredLine {\n    qint64 foodId = 0;\n};\n}\n");
    Write(src + "strength/log/WorkoutRows.h",
          "namespace qv {\n// struct Comment { };\nstruct StoredLine\n{\n    QString exercise;\n};\n"
          "class Window : public QWidget {\n    struct Row { int a; };\n};\n}\n");
    // Not clashes: a nested class, one in an anonymous namespace, another
    // namespace, an out-of-line nested class, text in a string.
    Write(src + "cardio/CardioRows.cpp",
          "namespace qv {\nnamespace {\nstruct StoredLine { int x; };\n}\nstruct Other { struct Row { }; };\n"
          "struct Window::Row { };\nconst char* s = R\"(struct Window { })\";\n}\n");
    Write(src + "summary/SummaryRows.h", "namespace qv::summary {\nstruct StoredLine { };\nenum class Window { A };\n}\n");
    EXPECT_EQ(TypesDefinedTwice(dir.path()),
              (QStringList{QStringLiteral("qv::StoredLine: recipes/RecipeRows.h, strength/log/WorkoutRows.h")}));
}

// A failed comparison in any test prints the program's values readably:
// every test source reaches the printers of the test support.
TEST(ArchitectureTest, EveryTestPrintsTheProgramsValuesReadably)
{
    const QString root = qEnvironmentVariable("QV_SOURCE_DIR");
    ASSERT_FALSE(root.isEmpty()) << "QV_SOURCE_DIR is not set: run the tests through ctest";
    const QString printers = QStringLiteral("support/Printers.h");
    const QStringList missing = TestsNotReaching(root, printers);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tests = dir.path() + QStringLiteral("/tests/");
    Write(tests + "support/Printers.h", "#pragma once\n");
    Write(tests + "support/Fixture.h", "#pragma once\n#include \"support/Printers.h\"\n");
    Write(tests + "support/Fixture.cpp", "#include <QString>\n");
    Write(tests + "foods/FoodTestSupport.h", "#pragma once\n#include \"support/Fixture.h\"\n");
    Write(tests + "foods/FoodRowsTest.cpp", "#include \"FoodTestSupport.h\"\n");
    Write(tests + "foods/frmFoodsTest.cpp", "#include \"foods/FoodTestSupport.h\"\n");
    Write(tests + "plans/Cycle.h", "#pragma once\n#include \"Cycle.h\"\n");
    Write(tests + "plans/PlanTest.cpp", "#include \"Cycle.h\"\n#include <gtest/gtest.h>\n");
    Write(tests + "core/PaceTest.cpp", "// #include \"support/Printers.h\" in a comment\n#include <QDate>\n");
    EXPECT_EQ(TestsNotReaching(dir.path(), printers),
              (QStringList{QStringLiteral("core/PaceTest.cpp"), QStringLiteral("plans/PlanTest.cpp")}));
}

TEST(ArchitectureTest, PlantedIncludesThatPointTheWrongWayAreFound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString src = dir.path() + QStringLiteral("/src/");
    Write(src + "calendar/frmMainCalendar.cpp", "#include \"calendar/frmMainCalendar.h\"\n#include \"mainwindow/frmMain.h\"\n");
    Write(src + "calendar/DayPanelRows.cpp", "#include <mainwindow/frmMain.h>\n#include <QtCore/QString>\n");
    Write(src + "foods/FoodRows.cpp", "#include \"../cardio/CardioRows.h\"\n#include \"core/../wellness/WellnessRows.h\"\n"
                                      "#include \"../records/Units.h\"\n");
    Write(src + "cardio/CardioRows.h", "#pragma once\n");
    Write(src + "platform/Grid.cpp", "#include \"platform/Grid.h\"\n#include \"core/Database.h\"\n#include <QSqlQuery>\n");
    Write(src + "strength/log/frmMainWorkouts.cpp",
          "#include \"strength/log/WorkoutRows.h\"\n#include \"strength/library/frmStrengthInfo.h\"\n");
    // A folder that holds only folders holds an area in each, whatever its name.
    Write(src + "plans/week/frmWeek.cpp", "#include \"plans/day/frmDay.h\"\n#include \"plans/week/WeekRows.h\"\n");
    Write(src + "core/Shared.cpp", "#include \"core/Shared.h\"\n  #  include \"profile/frmUserInfo.h\"\n");
    Write(src + "core/Units.cpp", "#include \"records/Units.h\"\n");
    Write(src + "records/Diets.cpp", "#include \"nutrition/DiaryRows.h\"\n#include \"core/Database.h\"\n");
    // Allowed: the main window reaches areas, the app reaches everything,
    // an area reaches records, core and platform, a header beside the file.
    Write(src + "mainwindow/frmMain.cpp", "#include \"calendar/frmMainCalendar.h\"\n#include \"foods/frmFoods.h\"\n");
    Write(src + "app/Wiring.cpp", "#include \"mainwindow/frmMain.h\"\n#include \"strength/log/frmMainWorkouts.h\"\n");
    Write(src + "foods/frmFoods.cpp", "#include \"core/Database.h\"\n#include \"platform/SpreadGrid.h\"\n#include \"FoodRows.h\"\n"
                                      "#include \"records/NutrientLayout.h\"\n#include \"./FoodRows.h\"\n");
    Write(src + "mainwindow/Main.cpp", "#include \"app/Wiring.h\"\n");

    EXPECT_EQ(LayerViolations(dir.path()), (QStringList{
        QStringLiteral("calendar/DayPanelRows.cpp: mainwindow/frmMain.h"),
        QStringLiteral("calendar/frmMainCalendar.cpp: mainwindow/frmMain.h"),
        QStringLiteral("core/Shared.cpp: profile/frmUserInfo.h"),
        QStringLiteral("core/Units.cpp: records/Units.h"),
        QStringLiteral("foods/FoodRows.cpp: ../cardio/CardioRows.h"),
        QStringLiteral("foods/FoodRows.cpp: core/../wellness/WellnessRows.h"),
        QStringLiteral("mainwindow/Main.cpp: app/Wiring.h"),
        QStringLiteral("plans/week/frmWeek.cpp: plans/day/frmDay.h"),
        QStringLiteral("platform/Grid.cpp: QSqlQuery"),
        QStringLiteral("platform/Grid.cpp: core/Database.h"),
        QStringLiteral("records/Diets.cpp: nutrition/DiaryRows.h"),
        QStringLiteral("strength/log/frmMainWorkouts.cpp: strength/library/frmStrengthInfo.h"),
    }));
}

// No wait on the network shuts the person out: a fetch, a post or a page
// waits with the windows answering and a Cancel. The waits left are local or
// short: the yields of a long change of the program's own (the write door's
// YieldToEvents: the shipped foods, the food library's grams, a plan laid
// onto the calendar), the web engine
// ending a print before its view goes, the print server's question (at most
// five seconds, the windows repainted, before Qt would block on it), and the
// first second of a wait for another writer's lock (then a box with Cancel).
TEST(ArchitectureTest, NoWaitOnTheNetworkShutsThePersonOut)
{
    const QString root = qEnvironmentVariable("QV_SOURCE_DIR");
    ASSERT_FALSE(root.isEmpty()) << "QV_SOURCE_DIR is not set: run the tests through ctest";
    EXPECT_EQ(WaitsThatShutOutThePerson(root),
              (QStringList{QStringLiteral("core/Database.h"), QStringLiteral("platform/HtmlViewer.cpp"),
                           QStringLiteral("platform/LockWait.cpp"), QStringLiteral("platform/PrintServer.cpp")}));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Write(dir.path() + "/src/online/ExchangePictures.cpp", "loop.exec(QEventLoop::ExcludeUserInputEvents);\n"
                                                           "// loop.exec(QEventLoop::AllEvents);\n");
    EXPECT_EQ(WaitsThatShutOutThePerson(dir.path()), QStringList{QStringLiteral("online/ExchangePictures.cpp")});
}

// Every print goes through the door: a source that paints on a printer, hands
// it to the web engine or previews it, and never asks the door, is found; so
// is one that sends a job around the door's send, door or not.
TEST(ArchitectureTest, EveryPrintGoesThroughTheDoor)
{
    CheckDoor(PrintsPastTheDoor,
              {
                  {QStringLiteral("cardio/frmMap.cpp"), "void frmMap::print() { QPrinter* p = ProgramPrinter();\n"
                  "if (!ChoosePrinter(p)) return; QPainter painter(p); render(&painter); }\n"},
                  {QStringLiteral("plans/frmPlan.cpp"), "void frmPlan::print() { QPrinter* p = ProgramPrinter();\n"
                  "// PrintThroughDoor(p, ...) in a comment is no door\n"
                  "RTB->printPages(painter, p, 0, 0, 0, 0, false); }\n"},
                  {QStringLiteral("summary/frmReport.cpp"), "QPrinter* p = ProgramPrinter(); view->print(p);\n"},
                  {QStringLiteral("foods/frmFoods.cpp"), "QPrinter* p = ProgramPrinter();\n"
                  "PrintThroughDoor(p, caption, what, [](QPainter& painter, QPrinter&) { draw(painter); });\n"},
                  {QStringLiteral("recipes/frmRecipe.cpp"), "QPainter painter(&picture);\n"},
                  {QStringLiteral("wellness/frmMeds.cpp"), "QPrinter* p = ProgramPrinter(); SendPdfToPrinter(p, pdf, t);\n"
                  "cupsPrintFile2(CUPS_HTTP_DEFAULT, name, pdf, t, 0, nullptr);\n"},
                  {QStringLiteral("cardio/frmRoute.cpp"), "PrintThroughDoor(printer(), c, f, draw);\n"
                  "QPainter painter(printer()); render(&painter);\n"},
                  {QStringLiteral("notes/frmNotes.cpp"), "QPrinter* p = ProgramPrinter(); PrintThroughDoor(p, c, f, d);\n"
                  "text->document()->print(ProgramPrinter());\n"},
                  {QStringLiteral("platform/PrintServer.cpp"), "cupsCreateJob(http, name, title, 0, nullptr);\n"},
              },
              QStringList{QStringLiteral("cardio/frmMap.cpp"), QStringLiteral("cardio/frmRoute.cpp"),
                          QStringLiteral("notes/frmNotes.cpp"), QStringLiteral("plans/frmPlan.cpp"),
                          QStringLiteral("summary/frmReport.cpp"), QStringLiteral("wellness/frmMeds.cpp")});
}

// Every statement the program runs goes through the write door: a source
// that runs SQL through a query of its own is found.
TEST(ArchitectureTest, EveryStatementGoesThroughTheWriteDoor)
{
    CheckDoor(StatementsPastTheWriteDoor,
              {
                  {QStringLiteral("calendar/WaterRows.cpp"), "#include <QSqlQuery>\nvoid Save() { QSqlQuery q(UserDb());\n"
                  "q.exec(QStringLiteral(\"DELETE FROM daily_water\")); }\n"},
                  {QStringLiteral("core/ListRows.cpp"), "#include <QSqlQuery>\nvoid Add() { QSqlQuery(ProgramDb()).exec(sql); }\n"},
                  {QStringLiteral("recipes/ShopRows.cpp"), "#include <QSqlQuery>\nvoid Add(QSqlQuery& q) { q.prepare(sql); q.exec(); }\n"},
                  {QStringLiteral("foods/FoodRows.cpp"), "#include <QSqlQuery>\nQStringList Names(QSqlQuery q) { return {}; }\n"
                  "void Add() { QSqlQuery q = Exec(ProgramDb(), sql, {name}); }\n"
                  "// QSqlQuery q(db); q.exec(\"DELETE FROM foods\") in a comment\n"},
                  {QStringLiteral("core/TableSource.cpp"), "#include <QSqlQuery>\ndb.setConnectOptions(\"QSQLITE_OPEN_READONLY\");\n"
                  "QSqlQuery q(db); q.exec(QStringLiteral(\"SELECT 1\"));\n"},
                  {QStringLiteral("core/Database.cpp"), "#include <QSqlQuery>\nQSqlQuery q(db); q.exec(sql);\n"},
              },
              QStringList{QStringLiteral("calendar/WaterRows.cpp"), QStringLiteral("core/ListRows.cpp"), QStringLiteral("recipes/ShopRows.cpp")});
}

// Work that handles events as it goes does so through the write door, so
// that no save an event begins lands inside (or falls with) its change.
TEST(ArchitectureTest, EveryYieldToEventsGoesThroughTheWriteDoor)
{
    CheckDoor(YieldsPastTheDoor,
              {
                  {QStringLiteral("foods/FoodLibrary.cpp"), "FixGrams([] { QCoreApplication::processEvents(); });\n"},
                  {QStringLiteral("plans/frmPlan.cpp"), "void f() { qApp->processEvents(QEventLoop::AllEvents); }\n"},
                  {QStringLiteral("importprev/frmImportv5.cpp"), "// processEvents() in a comment\nYieldToEvents();\n"},
                  {QStringLiteral("platform/LockWait.cpp"), "QCoreApplication::processEvents();\n"},
                  {QStringLiteral("core/Database.cpp"), "QCoreApplication::processEvents(flags);\n"},
              },
              QStringList{QStringLiteral("foods/FoodLibrary.cpp"), QStringLiteral("plans/frmPlan.cpp")});
}

// What a thread the program starts throws never ends the program: every
// thread starts through the one net.
TEST(ArchitectureTest, EveryThreadStartsThroughTheNet)
{
    CheckDoor(ThreadsPastTheNet,
              {
                  {QStringLiteral("platform/Fetch.cpp"), "void Fetch() { std::thread([] { Run(); }).detach(); }\n"},
                  {QStringLiteral("summary/Totals.cpp"), "auto f = QtConcurrent::run([] { sum(); });\n"},
                  {QStringLiteral("heartrate/Reader.cpp"), "QThread* t = QThread::create([] { read(); }); t->start();\n"},
                  {QStringLiteral("core/Wait.cpp"), "if (QThread::currentThread() == main) QThread::msleep(50);\n"},
                  {QStringLiteral("online/Post.cpp"), "// std::thread in a comment starts nothing\nStartThread(work, failed);\n"},
              },
              QStringList{QStringLiteral("heartrate/Reader.cpp"), QStringLiteral("platform/Fetch.cpp"), QStringLiteral("summary/Totals.cpp")});
}

// Which button Enter presses is decided in one place: a window names its
// default through the kit, and no source turns a button into a default (or
// Qt's auto default on or off) by hand.
TEST(ArchitectureTest, EveryDefaultButtonIsNamedThroughTheKit)
{
    CheckDoor(DefaultsPastTheDoor,
              {
                  {QStringLiteral("recipes/frmShop.cpp"), "cmdAdd->setDefault(true);\n"},
                  {QStringLiteral("plans/frmPlans.cpp"), "for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);\n"},
                  {QStringLiteral("profile/frmUser.cpp"), "setDefaultButton(cmdSave);\n// cmdSave->setDefault(true) in a comment\n"},
              },
              QStringList{QStringLiteral("plans/frmPlans.cpp"), QStringLiteral("recipes/frmShop.cpp")});
}

// A number goes out to a person's eyes through one door: a box, a list's
// edit text, a label or a grid cell is never given a figure in the stored
// form, which a German desktop would read back a thousand times larger.
TEST(ArchitectureTest, EveryFigureShownGoesThroughTheDoor)
{
    CheckDoor(NumbersPastTheDoor,
              {
                  {QStringLiteral("cardio/frmRun.cpp"), "void frmRun::fill() {\n"
                  "  txtDist->setText(PlainNumber(e.distance));\n"
                  "  cboAmount->setEditText(QString::number(amount, 'g', 15));\n"
                  "  txtGoal[i]->setText(row.isNull() ? QString() : StoredValueText(row));\n"
                  "  SS1->setText(PlainNumber(\n      value));\n"
                  "  txtName->setText(name); // setText(PlainNumber(x)) in a comment\n"
                  "  txtWeight->setText(BoxNumber(weight));\n"
                  "  SS1->setNumber(value); }\n"},
                  {QStringLiteral("core/Numbers.cpp"), "QString BoxNumber(double v) { box->setText(PlainNumber(v)); }\n"},
                  {QStringLiteral("platform/XPSlider.cpp"), "Label1->setText(QString::number(value_));\n"},
              },
              QStringList{QStringLiteral("cardio/frmRun.cpp:2"), QStringLiteral("cardio/frmRun.cpp:3"), QStringLiteral("cardio/frmRun.cpp:4"), QStringLiteral("cardio/frmRun.cpp:5")});
}

} // namespace
