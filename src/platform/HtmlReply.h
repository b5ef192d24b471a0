// A page that a web service sends back as its answer, read for what the
// program takes from it: its title and the text of elements by id. The page
// is parsed by libxml2's forgiving HTML parser and never shown: no script
// runs, nothing is fetched.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace qv {

class HtmlReply {
public:
    // Parses `page` (the bytes as they came; the page's own charset, else
    // Windows-1252 as a browser reads an undeclared page).
    explicit HtmlReply(const QByteArray& page);
    ~HtmlReply();
    HtmlReply(HtmlReply&&) noexcept;
    HtmlReply& operator=(HtmlReply&&) noexcept;

    // The title as a browser gives it: the first title element's text, its
    // runs of blanks made one blank and trimmed; "" when there is none. A
    // title inside a script or a comment is no title.
    QString title() const;
    // The text of the first element whose id is `id`, entities decoded;
    // nullopt when the page has no such element.
    std::optional<QString> elementText(const QString& id) const;

private:
    struct Doc;
    std::unique_ptr<Doc> doc_;
};

} // namespace qv
