// A user with meals and diary rows for the nutrition report tests.
#pragma once

#include "core/Database.h"
#include "core/globals.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QVariant>
#include <array>

namespace qv::test {

class ReportFixture : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        if (HasFatalFailure()) return;
        user = AddUser("Ann & <Bo>");
        SetCurrentUser(user);
        CurrentDate = "2014-02-06";
    }

    qint64 addMeal(const QString& name, const QVariant& time, qint64 owner = 0)
    {
        return Exec(UserDb(), "INSERT INTO user_meals (user_id, meal, starttime) VALUES (?, ?, ?)",
                    {owner ? owner : user, name, time})
            .lastInsertId()
            .toLongLong();
    }

    // A diary row: the nine report nutrients in page order (an invalid
    // QVariant stores Null).
    void addFood(const QString& day, qint64 meal, const QString& name, const QVariant& amount, const QString& measure,
                 const std::array<QVariant, 9>& values, qint64 owner = 0)
    {
        QVariantList v{owner ? owner : user, day, meal, "stored name", name, amount, measure};
        for (const QVariant& n : values) v << (n.isValid() ? n : QVariant(QMetaType::fromType<double>()));
        Exec(UserDb(),
             "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, meal_name, Name, amount, Measure, Calories, Protein, "
             "Fat, Carbs, Fiber, \"Fat-Saturated\", Sugar, Sodium, Cholesterol) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             v);
    }

    static QByteArray readFile(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Compares a page with its reviewed copy in tests/data/nutrition; a
    // differing page is left beside the build for review.
    static void expectGolden(const QByteArray& page, const QString& name)
    {
        const QByteArray golden = readFile(TestDataDir() + "/nutrition/" + name);
        if (page == golden) return;
        QFile out(QDir::temp().filePath("actual_" + name));
        if (out.open(QIODevice::WriteOnly)) out.write(page);
        ADD_FAILURE() << name.toStdString() << " differs; the page written is " << out.fileName().toStdString() << "\n"
                      << page.toStdString();
    }

    qint64 user = 0;
};

} // namespace qv::test
