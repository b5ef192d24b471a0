#include "platform/HtmlReply.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <functional>

namespace qv {

struct HtmlReply::Doc {
    htmlDocPtr doc = nullptr;
    ~Doc()
    {
        if (doc) xmlFreeDoc(doc);
    }
};

namespace {

// The first element in document order for which `match` holds.
xmlNodePtr FindElement(xmlNodePtr node, const std::function<bool(xmlNodePtr)>& match)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        if (match(node)) return node;
        if (xmlNodePtr found = FindElement(node->children, match)) return found;
    }
    return nullptr;
}

QString TextOf(xmlNodePtr node)
{
    xmlChar* content = xmlNodeGetContent(node);
    const QString text = content ? QString::fromUtf8(reinterpret_cast<const char*>(content)) : QString();
    xmlFree(content);
    return text;
}

} // namespace

HtmlReply::HtmlReply(const QByteArray& page) : doc_(std::make_unique<Doc>())
{
    if (page.isEmpty()) return;
    // Without a declared charset a browser reads the page as Windows-1252;
    // libxml2 takes a charset declared by the page over the one given here
    // only when none is given, so a page that declares one is read by it.
    const bool declares = page.left(4096).toLower().contains("charset");
    doc_->doc = htmlReadMemory(page.constData(), int(std::min<qsizetype>(page.size(), INT_MAX)), nullptr,
                               declares ? nullptr : "windows-1252",
                               HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
}

HtmlReply::~HtmlReply() = default;
HtmlReply::HtmlReply(HtmlReply&&) noexcept = default;
HtmlReply& HtmlReply::operator=(HtmlReply&&) noexcept = default;

QString HtmlReply::title() const
{
    if (!doc_->doc) return QString();
    const xmlNodePtr title = FindElement(xmlDocGetRootElement(doc_->doc), [](xmlNodePtr n) {
        return xmlStrcasecmp(n->name, BAD_CAST "title") == 0;
    });
    if (!title) return QString();
    // A browser strips and collapses ASCII whitespace only.
    QString text = TextOf(title);
    QString out;
    out.reserve(text.size());
    bool blank = false;
    for (const QChar c : text) {
        const bool space = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
        if (space) {
            blank = true;
            continue;
        }
        if (blank && !out.isEmpty()) out += QLatin1Char(' ');
        blank = false;
        out += c;
    }
    return out;
}

std::optional<QString> HtmlReply::elementText(const QString& id) const
{
    if (!doc_->doc || id.isEmpty()) return std::nullopt;
    const QByteArray wanted = id.toUtf8();
    const xmlNodePtr element = FindElement(xmlDocGetRootElement(doc_->doc), [&wanted](xmlNodePtr n) {
        xmlChar* value = xmlGetProp(n, BAD_CAST "id");
        const bool same = value && wanted == reinterpret_cast<const char*>(value);
        xmlFree(value);
        return same;
    });
    if (!element) return std::nullopt;
    return TextOf(element);
}

} // namespace qv
