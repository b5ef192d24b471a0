/*
 * Builds a recipe's card as one HTML page in memory and names the file it belongs in; nothing here
 * writes to disk, so the caller joins the two. The page is gathered as a list of lines in reading
 * order: head and styles, photo, name and category, the three facts, the instructions, then the
 * rows. Plain values pass through an escaping helper on the way in, while the instructions arrive
 * as HTML already. The picture's address is worked out relative to the folder that the file name
 * puts the page in, so the two must change together.
 */
#include "core/RecipeCard.h"

#include "core/PageText.h"
#include "core/Paths.h"
#include "core/Pictures.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace qv {

namespace {

// A value of the window on the card: page text with the apostrophe escaped
// too, as the card writes it.
QString CardText(const QString& text) { return PageText(text, Apostrophe::Escaped); }

// The picture's source, relative to the page in reports/.
QString PhotoSource(const QString& photo)
{
    // A blank name, or one of spaces alone, skips the lookup and takes the banner.
    if (!photo.trimmed().isEmpty()) {
        const QString path = PictureFilePath(photo, QStringLiteral("recipes"));
        // Only the file name of the path found is kept, so no absolute path gets into the page.
        // Percent-encoding leaves pure ASCII, which is why fromLatin1 loses nothing: "soup 1.jpg"
        // becomes "../recipes/soup%201.jpg".
        if (!path.isEmpty())
            return QStringLiteral("../recipes/") + QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(path).fileName()));
    }
    // Without a folder in front, the browser looks for the banner beside the page itself, in
    // reports/.
    return QStringLiteral("recipes.jpg");
}

} // namespace

QString RecipeCardFileName(const QString& name)
{
    // Built from the name alone, without the recipe's key, so two recipes of the same name lead to
    // the same file.
    return QStringLiteral("reports/") + SafeFileName(name, QStringLiteral("recipe")) + QStringLiteral("_recipe.htm");
}

QByteArray RecipeCardPage(const RecipeCardData& d)
{
    // Each item is one line of the page. A value is joined to its tags with +, which binds before
    // <<, so they stay on one line.
    QStringList out;
    // The charset named here has to agree with the toUtf8 at the end, or accented letters would
    // show wrongly.
    out << QStringLiteral("<html>") << QStringLiteral("<head>")
        << QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>")
        << QStringLiteral("<title>") + HtmlText(d.name, Apostrophe::Escaped) + QStringLiteral("</title>")
        << QStringLiteral("<style type='text/css'>") << QStringLiteral("  body{")
        << QStringLiteral("    background-color: #FFFFFF;") << QStringLiteral("  }") << QStringLiteral("  td.workoutName{")
        << QStringLiteral("    font-family:Arial, Helvetica, sans-serif;") << QStringLiteral("    color: #336699;")
        << QStringLiteral("    font-weight:bold;") << QStringLiteral("  }") << QStringLiteral("  td.info{")
        << QStringLiteral("    font-family:Arial, Helvetica, sans-serif;") << QStringLiteral("    color: #000000;")
        << QStringLiteral("    font-size:13px;") << QStringLiteral("  }") << QStringLiteral("  td.headerRow{")
        << QStringLiteral("    background-color: #336699;") << QStringLiteral("    font-family: Arial, Helvetica, sans-serif;")
        << QStringLiteral("    color: #FFFFFF;") << QStringLiteral("    font-size:13px;") << QStringLiteral("  }")
        << QStringLiteral("</style>") << QStringLiteral("</head>") << QStringLiteral("<body>")
        << QStringLiteral("<table border=0 width=100% align=left cellpadding=0>") << QStringLiteral("  <tr>")
        << QStringLiteral("    <td align=center height='22' colspan='11'><img src='")
               + HtmlText(PhotoSource(d.photo), Apostrophe::Escaped)
               + QStringLiteral("'></td>")
        << QStringLiteral("      <tr>") << QStringLiteral("        <td>&nbsp;</td>") << QStringLiteral("      </tr>")
        << QStringLiteral("  <tr>")
        << QStringLiteral("    <td align=center height='22' colspan='11' class='workoutName'>") + CardText(d.name)
               + QStringLiteral("</td>")
        << QStringLiteral("  <tr>") << QStringLiteral("     <br />")
        << QStringLiteral("    <td width='20%' class='info'>Category:</td>")
        << QStringLiteral("    <td width='80%' valign=top class='info' align='left'>") + CardText(d.category)
               + QStringLiteral("</td>")
        << QStringLiteral("  </tr>");
    // The pointers refer to fields of d and spare copying the strings; d outlives the loop. The
    // order here is the order on the page, and an empty value still gets its row.
    const std::pair<const char*, const QString*> facts[] = {
        {"Serves:", &d.serves}, {"Prep Time:", &d.prep}, {"Cook Time:", &d.cook}};
    for (const auto& [label, value] : facts)
        out << QStringLiteral("  <tr>")
            << QStringLiteral("    <td width='20%' class='info'>") + QLatin1String(label) + QStringLiteral("</td>")
            << QStringLiteral("    <td valign=top class='info' align='left'>") + CardText(*value) + QStringLiteral("</td>")
            << QStringLiteral("  </tr>");
    // The instructions do not go through CardText: escaping them would show their tags as text.
    out << QStringLiteral("  <tr>") << QStringLiteral("  <td colspan='2' valign='top'>") << QStringLiteral("     <br />")
        << QStringLiteral("    <table width='100%' cellspacing='1' cellpadding='1' border='0'>")
        << QStringLiteral("      <tr>") << QStringLiteral("        <td class='headerRow'>Instructions</td>")
        << QStringLiteral("      </tr>") << QStringLiteral("      <tr>") << QStringLiteral("        <td>&nbsp;</td>")
        << QStringLiteral("      </tr>") << QStringLiteral("      <tr>")
        << QStringLiteral("        <td class='info'>") + WithBreakPlaces(d.instructionsHtml) << QStringLiteral("        </td>")
        << QStringLiteral("      </tr>") << QStringLiteral("    </table>") << QStringLiteral("     <br />")
        << QStringLiteral("    <table width='100%' cellspacing='1' cellpadding='1' border='0'>")
        << QStringLiteral("      <tr>") << QStringLiteral("        <td>&nbsp;</td>") << QStringLiteral("      </tr>")
        << QStringLiteral("      <tr>") << QStringLiteral("        <td class='headerRow' colspan='4'>Nutrients</td>")
        << QStringLiteral("      </tr>");
    // Rows keep the order of the list, and an empty list leaves the heading standing with nothing
    // below it.
    for (const auto& [label, value] : d.rows)
        out << QStringLiteral("      <tr>")
            << QStringLiteral("        <td width='40%' class='info'>") + CardText(label)
                   + QStringLiteral("</td><td class='info'align='right'>") + CardText(value) + QStringLiteral("</td>")
            << QStringLiteral("      </tr>");
    out << QStringLiteral("    </table>") << QStringLiteral("  </tr>") << QStringLiteral("</table>")
        << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    // join puts line ends only between items, so the last one is added by hand: items a and b give
    // a, CR LF, b, CR LF.
    return (out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace qv
