// The layers of the program, checked on the source tree: an include that
// points the wrong way fails the suite.
//
//   platform     Qt only (no database module)
//   core         platform
//   an area      core, platform and its own folder
//   mainwindow   every area, core, platform
//   app          everything
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// The layer a path below src/ belongs to: "platform", "core", "mainwindow",
// "app", or an area ("calendar", "strength/log"). Empty for the folder itself.
QString LayerOf(const QString& relative)
{
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() < 2) return {};
    if (parts[0] == QLatin1String("strength") && parts.size() >= 3) return parts[0] + QLatin1Char('/') + parts[1];
    return parts[0];
}

bool Allowed(const QString& from, const QString& to)
{
    if (from == to || to.isEmpty()) return true;
    if (from == QLatin1String("platform")) return false;
    if (from == QLatin1String("app")) return true;
    if (to == QLatin1String("platform")) return true;
    if (from == QLatin1String("core")) return false;
    if (to == QLatin1String("core")) return true;
    if (from == QLatin1String("mainwindow")) return to != QLatin1String("app");
    return false;   // an area reaches another area or the main window only through core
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
        const QString from = LayerOf(relative);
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
            const QString target = m.captured(2);
            if (m.captured(1) == QLatin1String("<")) {
                if (from == QLatin1String("platform") && target.startsWith(QLatin1String("QSql"), Qt::CaseInsensitive))
                    wrong << relative + QStringLiteral(": ") + target;
                if (from == QLatin1String("platform") && target.startsWith(QLatin1String("QtSql")))
                    wrong << relative + QStringLiteral(": ") + target;
                continue;
            }
            if (!target.contains(QLatin1Char('/'))) continue;   // beside the including file
            if (!Allowed(from, LayerOf(target))) wrong << relative + QStringLiteral(": ") + target;
        }
    }
    wrong.sort();
    return wrong;
}

void Write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TEST(ArchitectureTest, TheSourceTreeKeepsItsLayers)
{
    const QString root = qEnvironmentVariable("QV_SOURCE_DIR");
    ASSERT_FALSE(root.isEmpty()) << "QV_SOURCE_DIR is not set: run the tests through ctest";
    ASSERT_TRUE(QDir(root + QStringLiteral("/src/core")).exists());
    const QStringList wrong = LayerViolations(root);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
}

TEST(ArchitectureTest, PlantedIncludesThatPointTheWrongWayAreFound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString src = dir.path() + QStringLiteral("/src/");
    Write(src + "calendar/frmMainCalendar.cpp", "#include \"calendar/frmMainCalendar.h\"\n#include \"mainwindow/frmMain.h\"\n");
    Write(src + "platform/Grid.cpp", "#include \"platform/Grid.h\"\n#include \"core/Database.h\"\n#include <QSqlQuery>\n");
    Write(src + "strength/log/frmMainWorkouts.cpp",
          "#include \"strength/log/WorkoutRows.h\"\n#include \"strength/library/frmStrengthInfo.h\"\n");
    Write(src + "core/Shared.cpp", "#include \"core/Shared.h\"\n  #  include \"profile/frmUserInfo.h\"\n");
    // Allowed: the main window reaches areas, the app reaches everything,
    // an area reaches core and platform, a header beside the file.
    Write(src + "mainwindow/frmMain.cpp", "#include \"calendar/frmMainCalendar.h\"\n#include \"foods/frmFoods.h\"\n");
    Write(src + "app/Wiring.cpp", "#include \"mainwindow/frmMain.h\"\n#include \"strength/log/frmMainWorkouts.h\"\n");
    Write(src + "foods/frmFoods.cpp", "#include \"core/Database.h\"\n#include \"platform/SpreadGrid.h\"\n#include \"FoodRows.h\"\n");
    Write(src + "mainwindow/Main.cpp", "#include \"app/Wiring.h\"\n");

    EXPECT_EQ(LayerViolations(dir.path()), (QStringList{
        QStringLiteral("calendar/frmMainCalendar.cpp: mainwindow/frmMain.h"),
        QStringLiteral("core/Shared.cpp: profile/frmUserInfo.h"),
        QStringLiteral("mainwindow/Main.cpp: app/Wiring.h"),
        QStringLiteral("platform/Grid.cpp: QSqlQuery"),
        QStringLiteral("platform/Grid.cpp: core/Database.h"),
        QStringLiteral("strength/log/frmMainWorkouts.cpp: strength/library/frmStrengthInfo.h"),
    }));
}

} // namespace
