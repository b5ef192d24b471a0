#include "online/ExchangePageImport.h"

#include "core/Shared.h"
#include "core/WebSite.h"
#include "core/globals.h"
#include "online/ExchangeImport.h"
#include "online/ExchangePictures.h"
#include "online/ExchangeRows.h"
#include "core/Pictures.h"
#include "platform/HtmlViewer.h"
#include "platform/Interaction.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <algorithm>

namespace qv {

namespace {

// The import in progress: each page read gets a new number, so the answer of
// a page the viewer has left is dropped; `writing` spans the rows and the
// messages.
struct ImportState {
    quint64 read = 0;
    bool writing = false;
};

ImportState& State()
{
    static ImportState state;
    static const bool reset = [] {
        OnRunTimeStateReset([] { state = ImportState{}; });
        return true;
    }();
    static_cast<void>(reset);
    return state;
}

class Writing {
public:
    Writing() { State().writing = true; }
    ~Writing() { State().writing = false; }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;
};

QString PictureFailure(const QString& name, const QString& reason)
{
    return QStringLiteral("The picture %1 could not be fetched: %2.").arg(name, reason);
}

QMap<QString, std::optional<QString>> ElementsOf(const QVariant& answer, const QStringList& ids)
{
    const QVariantMap map = answer.toMap();
    QMap<QString, std::optional<QString>> elements;
    for (const QString& id : ids) {
        const QVariant v = map.value(id);
        if (v.isValid() && !v.isNull() && v.typeId() == QMetaType::QString)
            elements.insert(id, v.toString());
        else
            elements.insert(id, std::nullopt);
    }
    return elements;
}

// The pictures a cancelled fetch left, named: "The pictures a.jpg and b.jpg
// were not fetched: the download was cancelled."
QString PicturesLeft(const QStringList& names)
{
    QString list = names.first();
    if (names.size() > 1) list = names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
    return QStringLiteral("%1 %2 %3 not fetched: the download was cancelled.")
        .arg(names.size() > 1 ? QStringLiteral("The pictures") : QStringLiteral("The picture"), list,
             names.size() > 1 ? QStringLiteral("were") : QStringLiteral("was"));
}

// Fetches the pictures of an exercise one after another, those the folder
// holds already aside; the first that fails ends it with its message, and a
// cancelled fetch names those not fetched (those fetched are kept).
QString FetchExercisePictures(const QStringList& names)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        bool cancelled = false;
        const QString reason = FetchExchangePicture(names[i], QStringLiteral("images"),
                                                    QStringLiteral("/qv/uploads/exercises/"), &cancelled);
        if (cancelled) {
            QStringList left;
            for (qsizetype j = i; j < names.size(); ++j)
                if (!names[j].isEmpty() && PictureFilePath(names[j], QStringLiteral("images")).isEmpty()) left << names[j];
            return PicturesLeft(left);
        }
        if (!reason.isEmpty()) return PictureFailure(names[i], reason);
    }
    return QString();
}

// Writes what the page gives and shows how the import ended.
void RunImport(const ExchangePage& page)
{
    const ExchangeImportPlan plan = PlanExchangeImport(page, WebSiteAddress());
    if (plan.kind == ExchangeKind::None) return;
    std::optional<Failure> failure;
    QString what;
    QString closing = ExchangeClosingText(plan.kind);
    QString itemFailure;
    // A recipe or plan of the name the library holds is replaced only when
    // the person agrees; No ends the import without a word.
    std::optional<qint64> replaced;
    try {
        if (plan.recipe) replaced = FindExchangeRecipe(plan.recipe->name);
        if (plan.trainingPlan) replaced = FindExchangePlan(plan.trainingPlan->name);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The library could not be read"), QStringLiteral("Message"));
        return;
    }
    if (replaced) {
        const QString question = plan.recipe ? QStringLiteral("This recipe already exists.  Replace it?")
                                             : QStringLiteral("This plan already exists.  Replace it?");
        if (ShowMessage(question, vbYesNo + vbQuestion, QStringLiteral("Action")) != vbYes) return;
    }
    {
        WaitCursor wait;
        if (plan.kind == ExchangeKind::Foods) {
            const ExchangeStoreResult result = StoreExchangeFoods(plan.foods);
            if (result.failure) {
                failure = result.failure;
                const int n = result.failedItem;
                const Columns& food = plan.foods.at(n - 1);
                const auto name = std::find_if(food.begin(), food.end(), [](const auto& c) { return c.first == QLatin1String("Name"); });
                what = ExchangeFoodLabel(QStringLiteral("food"), n, name == food.end() ? QString() : name->second.toString())
                     + QStringLiteral(" could not be stored");
            }
        } else if (plan.kind == ExchangeKind::Workout && plan.workout) {
            try {
                StoreExchangeWorkout(*plan.workout);
            } catch (const Failure& f) {
                failure = f;
                what = QStringLiteral("The workout could not be stored");
            }
        } else if (plan.kind == ExchangeKind::Exercise && plan.exercise) {
            try {
                QStringList pictures = plan.exercise->pictures;
                if (const std::optional<QStringList> stored = FindExchangeExercise(*plan.exercise)) {
                    closing = QStringLiteral("Exercise already exists in your database.");
                    // Only the pictures the stored exercise names: one whose
                    // fetch failed before is fetched now.
                    pictures.removeIf([&](const QString& name) { return !stored->contains(name, Qt::CaseInsensitive); });
                } else {
                    StoreExchangeExercise(*plan.exercise);
                }
                itemFailure = FetchExercisePictures(pictures);
            } catch (const Failure& f) {
                failure = f;
                what = QStringLiteral("The exercise could not be stored");
            }
        } else if (plan.kind == ExchangeKind::Recipe && plan.recipe) {
            try {
                const ExchangeItemResult result = StoreExchangeRecipe(*plan.recipe, replaced);
                if (!result.failure.isEmpty()) {
                    itemFailure = result.failure;   // nothing was written: no photo either
                } else {
                    bool cancelled = false;
                    const QString reason = FetchExchangePicture(plan.recipe->photo, QStringLiteral("recipes"),
                                                                QStringLiteral("/qv/uploads/recipes/"), &cancelled);
                    if (cancelled)
                        itemFailure = PicturesLeft({plan.recipe->photo});
                    else if (!reason.isEmpty())
                        itemFailure = PictureFailure(plan.recipe->photo, reason);
                }
            } catch (const Failure& f) {
                failure = f;
                what = QStringLiteral("The recipe could not be stored");
            }
        } else if (plan.kind == ExchangeKind::TrainingPlan && plan.trainingPlan) {
            try {
                StoreExchangeTrainingPlan(*plan.trainingPlan, replaced);
            } catch (const Failure& f) {
                failure = f;
                what = QStringLiteral("The training plan could not be stored");
            }
        }
    }
    if (failure) {
        ShowFailure(*failure, what, QStringLiteral("Message"));
    } else if (!plan.failure.isEmpty() || !itemFailure.isEmpty()) {
        MsgBox(plan.failure.isEmpty() ? itemFailure : plan.failure, vbExclamation, QStringLiteral("Message"));
    } else {
        MsgBox(closing, vbInformation, ExchangeClosingTitle(plan.kind));
    }
}

} // namespace

QString ExchangeReadScript(const QStringList& ids)
{
    // The ids are the page kinds' own constants, never text from a page.
    QString script = QStringLiteral("(function () { var r = {}, e;");
    for (const QString& id : ids) {
        script += QStringLiteral(" e = document.getElementById('%1');").arg(id);
        if (id == QLatin1String("Category"))
            script += QStringLiteral(" r['%1'] = e ? (e.value == null ? '' : String(e.value)) : null;").arg(id);
        else
            script += QStringLiteral(" r['%1'] = e ? e.textContent : null;").arg(id);
    }
    return script + QStringLiteral(" return r; })()");
}

void ImportExchangePageOf(HtmlViewer* view)
{
    if (!view) return;
    // Title and address as the engine reports them, never as the page's
    // script says.
    const QString title = view->title();
    const QUrl url = view->url();
    const ExchangeKind kind = ExchangeKindOfTitle(title);
    if (kind == ExchangeKind::None) return;
    if (!IsOnWebSite(url, WebSiteAddress())) {
        qInfo("Exchange import: %s is not a page of the web site; not imported", qPrintable(url.toDisplayString()));
        return;
    }
    ImportState& state = State();
    if (state.writing) {
        qWarning("Exchange import: %s finished loading while an import runs; not imported",
                 qPrintable(url.toDisplayString()));
        return;
    }
    const quint64 read = ++state.read;
    const QStringList ids = ExchangeElementIds(kind);
    QPointer<HtmlViewer> guard(view);
    view->runJavaScript(ExchangeReadScript(ids), [guard, read, title, url, ids](const QVariant& answer) {
        ImportState& s = State();
        // A page the viewer has left, or a read overtaken by a later page.
        if (!guard || read != s.read || s.writing) return;
        // Run from the event loop, outside the engine's callback: the
        // pictures' fetch handles every event, and the Web Browser may be
        // closed (and its view deleted) while it waits.
        s.writing = true;
        const ExchangePage page {title, url, ElementsOf(answer, ids)};
        QTimer::singleShot(0, qApp, [page] {
            Writing writing;
            RunImport(page);
        });
    });
}

} // namespace qv
