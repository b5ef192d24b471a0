#include "core/Localisation.h"

#include "core/Database.h"
#include "core/globals.h"
#include "platform/SpreadGrid.h"
#include "platform/forms/Form.h"

#include <QAbstractButton>
#include <QAction>
#include <QDebug>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTextEdit>
#include <QVariant>
#include <algorithm>
#include <optional>

namespace qv {

void SetControlKind(QObject* control, ControlKind kind)
{
    control->setProperty("qvKind", int(kind));
}

ControlKind GetControlKind(const QObject* control)
{
    const QVariant v = control->property("qvKind");
    return v.isValid() ? ControlKind(v.toInt()) : ControlKind::Other;
}

namespace {

const QString TranslationsTable = QStringLiteral("translations");

// The font a language's texts need, as the original named it.
QString LanguageFontName(const QString& language)
{
    static const QStringList lucida = {QStringLiteral("Russian"),  QStringLiteral("Slovakian"), QStringLiteral("Slovenian"),
                                       QStringLiteral("Korean"),   QStringLiteral("Greek"),     QStringLiteral("Turkish"),
                                       QStringLiteral("Vietnamese"), QStringLiteral("Hebrew"),  QStringLiteral("Arabic"),
                                       QStringLiteral("Baltic")};
    if (lucida.contains(language)) return QStringLiteral("Lucida Sans Unicode");
    if (language == QLatin1String("Japanese") || language == QLatin1String("Chinese")) return QStringLiteral("MS Hei");
    return {};
}

bool FamilyInstalled(const QString& family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// What translation does to a control of each kind: which part of the
// language's font it takes, and whether its caption or its text is translated.
enum class FontPart { None, FamilyAndSize, FamilyOnly };
enum class TextPart { None, Caption, Text };
struct KindRule {
    FontPart font = FontPart::None;
    TextPart text = TextPart::None;
};

KindRule RuleOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::CommandButton:
    case ControlKind::Frame: return {FontPart::FamilyAndSize, TextPart::Caption};
    case ControlKind::TextBox: return {FontPart::FamilyAndSize, TextPart::Text};
    case ControlKind::ComboBox:
    case ControlKind::Spread: return {FontPart::FamilyAndSize, TextPart::None};
    case ControlKind::ListBox:
    case ControlKind::ListView: return {FontPart::FamilyOnly, TextPart::None};
    case ControlKind::Menu: return {FontPart::None, TextPart::Caption};
    default: return {};
    }
}

QFont WithFamily(QFont font, const QString& family, bool size8)
{
    font.setFamily(family);
    if (size8) font.setPointSize(8);
    return font;
}

// The caption (or, for a text box, the text) a control shows.
bool ReadCaption(QObject* control, QString* text)
{
    if (auto* a = qobject_cast<QAction*>(control)) *text = a->text();
    else if (auto* m = qobject_cast<QMenu*>(control)) *text = m->title();
    else if (auto* l = qobject_cast<QLabel*>(control)) *text = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(control)) *text = b->text();
    else if (auto* g = qobject_cast<QGroupBox*>(control)) *text = g->title();
    else if (auto* e = qobject_cast<QLineEdit*>(control)) *text = e->text();
    else if (auto* t = qobject_cast<QTextEdit*>(control)) *text = t->toPlainText();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(control)) *text = p->toPlainText();
    else return false;
    return true;
}

void WriteCaption(QObject* control, const QString& text)
{
    if (auto* a = qobject_cast<QAction*>(control)) a->setText(text);
    else if (auto* m = qobject_cast<QMenu*>(control)) m->setTitle(text);
    else if (auto* l = qobject_cast<QLabel*>(control)) l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(control)) b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(control)) g->setTitle(text);
    else if (auto* e = qobject_cast<QLineEdit*>(control)) e->setText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(control)) t->setPlainText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(control)) p->setPlainText(text);
}

// The controls of a window, in the order they were made, without those of
// another window held inside it.
QList<QObject*> ControlsOf(QWidget* form)
{
    QList<QObject*> controls;
    const QList<QObject*> all = form->findChildren<QObject*>();
    for (QObject* o : all) {
        if (!o->property("qvKind").isValid()) continue;
        bool own = true;
        for (QObject* p = o->parent(); p && p != form; p = p->parent()) {
            if (qobject_cast<Form*>(p)) {
                own = false;
                break;
            }
        }
        if (own) controls.append(o);
    }
    return controls;
}

// The texts of a window's controls that go into the table, with their controls.
void CollectTexts(QWidget* form, const QList<QObject*>& controls)
{
    LookUpTranslation(form->windowTitle());
    for (QObject* o : controls) {
        QString text;
        if (RuleOf(GetControlKind(o)).text != TextPart::None && ReadCaption(o, &text)) LookUpTranslation(text);
    }
}

} // namespace

bool IsCaptionText(const QString& text)
{
    const QString t = text.trimmed();
    // Numbers, dates in figures and other texts without a letter.
    if (std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c.isLetter(); })) return false;
    // Names of controls and items ("Label1", "itm1_0", "item1").
    static const QRegularExpression name(QStringLiteral("^[A-Za-z]+[0-9_][A-Za-z0-9_]*$"));
    return !name.match(t).hasMatch();
}

QString LanguageFontFamily(const QString& language)
{
    const QString name = LanguageFontName(language);
    if (name.isEmpty()) return {};
    if (name == QLatin1String("Lucida Sans Unicode")) {
        for (const QString& f : {name, QStringLiteral("DejaVu Sans")})
            if (FamilyInstalled(f)) return f;
    } else {
        for (const QString& f : {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK JP"),
                                 QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("WenQuanYi Micro Hei"),
                                 QStringLiteral("Droid Sans Fallback"), QStringLiteral("AR PL UMing CN")})
            if (FamilyInstalled(f)) return f;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QStringList TranslationColumns()
{
    const QSqlRecord record = ProgramDb().record(TranslationsTable);
    QStringList names;
    names.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) names.append(record.fieldName(i));
    return names;
}

short FindLanguageColumn(const QString& language)
{
    if (language.isEmpty()) return 0;   // no language chosen: no column to read
    const QStringList names = TranslationColumns();
    for (int i = 1; i < names.size(); ++i) {
        if (names[i] == language) return short(i);
    }
    return 0;
}

void UseUserLanguage(const QString& language)
{
    const short column = FindLanguageColumn(language);
    const bool own = column > 1;   // 1 is the English texts themselves
    LanguageName = own ? language : QStringLiteral("English");
    LanguageColumn = own ? column : short(1);
}

std::optional<QString> LookUpTranslation(const QString& text)
{
    if (!IsCaptionText(text)) return std::nullopt;   // never a text to translate, never added
    const QString english = text.trimmed();
    QSqlQuery q = Exec(ProgramDb(), QStringLiteral("SELECT * FROM translations WHERE english = ?"), {english});
    if (!q.next()) {
        // Gathering the texts for the translation editor is bookkeeping: a
        // text that cannot be stored now (a full disk, a read-only file) is
        // left for a later opening, and the window opens all the same.
        q.finish();
        try {
            Exec(ProgramDb(), QStringLiteral("INSERT INTO translations (english) VALUES (?)"), {english});
        } catch (const Failure& failure) {
            qWarning().noquote() << QStringLiteral("A text to translate was not stored:") << failure.text();
        }
        return std::nullopt;
    }
    const int column = LanguageColumn;
    if (column < 0 || column >= q.record().count()) return std::nullopt;
    const QString translation = q.value(column).toString();
    if (translation.trimmed().isEmpty()) return std::nullopt;
    return translation;
}

void TranslateForm(QWidget* form)
{
    if (LanguageName == QLatin1String("English")) {
        // Nothing changes; the texts are still gathered, so that the
        // translation editor lists them for someone who translates.
        CollectTexts(form, ControlsOf(form));
        return;
    }

    // The window's controls are listed only when a language font or a
    // language column needs them (without a language chosen, neither does).
    std::optional<QList<QObject*>> listed;
    const auto controls = [&]() -> const QList<QObject*>& {
        if (!listed) listed = ControlsOf(form);
        return *listed;
    };

    const QString family = LanguageFontFamily(LanguageName);
    if (!family.isEmpty()) {
        // The window's own font must not reach the controls that keep their
        // design fonts: each control takes its font as it stands now, in full,
        // so the window's font passes none of it down.
        for (QWidget* w : form->findChildren<QWidget*>()) {
            QFont own = w->font();
            own.setResolveMask(QFont::AllPropertiesResolved);
            w->setFont(own);
        }
        form->setFont(WithFamily(form->font(), family, true));
        for (QObject* o : controls()) {
            const FontPart part = RuleOf(GetControlKind(o)).font;
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || part == FontPart::None) continue;
            w->setFont(WithFamily(w->font(), family, part == FontPart::FamilyAndSize));
        }
    }

    if (LanguageColumn == 0) LanguageColumn = FindLanguageColumn(LanguageName);
    if (LanguageColumn == 0) return;

    if (const auto caption = LookUpTranslation(form->windowTitle())) form->setWindowTitle(caption->trimmed());
    for (QObject* o : controls()) {
        const TextPart part = RuleOf(GetControlKind(o)).text;
        if (part == TextPart::None) continue;
        QString text;
        if (!ReadCaption(o, &text)) continue;
        // A caption gets the trimmed translation, a text box's text the stored one.
        if (const auto translation = LookUpTranslation(text))
            WriteCaption(o, part == TextPart::Caption ? translation->trimmed() : *translation);
    }
}

QString TranslateText(const QString& text)
{
    if (LanguageColumn == 0 || LanguageColumn == 1) return text;
    const auto translation = LookUpTranslation(text);
    return translation ? translation->trimmed() : text;
}

} // namespace qv
