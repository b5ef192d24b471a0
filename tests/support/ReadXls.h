// Reads an .xls workbook back with an independent reader: Debian's
// python3-xlrd, through tests/support/read_xls.py (scripts/install-deps.sh
// installs both). The result is {"sheets", "name", "rows": [[[type, value]]]}
// with type "number", "text" or "empty"; a failure to read fails the test.
#pragma once

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace qv::test {

inline QJsonObject ReadXls(const QString& file)
{
    QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python)) python = QStringLiteral("python3");
    QProcess p;
    p.start(python, {qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/tests/support/read_xls.py"), file});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "xlrd could not read " << file.toStdString() << ": " << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

} // namespace qv::test
