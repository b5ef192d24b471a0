/*
 * Turns an RTF text into an HTML fragment. Converter::run cuts the colour, font and other tables
 * out of the document, then reads the rest line by line and token by token, and passes each token
 * outside a skipped group to HandleToken. Control words write no HTML themselves: they change the
 * formatting state and queue tags, and characters given as escapes go into front_ to be read with
 * the text after them. Only handleText adds to out_, where the tags and line breaks that have
 * piled up are settled. A Converter is good for one run, as its tables and tag stack are not
 * cleared at the start.
 */
#include "platform/RtfHtml.h"

#include "platform/CodePage.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

namespace qv {

namespace {

// The escapes the converter names, by their code.
struct NamedEscape {
    unsigned char code;
    const char16_t* text;
};
// HexToEntity returns these texts unchanged and they go into the HTML as they stand, so an entry
// has to be finished markup or plain characters. A code without an entry, such as 0xae, becomes a
// numeric reference.
constexpr std::array<NamedEscape, 99> kNamedEscapes{{
    {0x00, u"&nbsp;"},   {0x80, u"&euro;"},   {0x85, u"..."},      {0x9a, u"\u0161"},   {0x9e, u"\u017e"},
    {0xa1, u"&iexcl;"},  {0xa2, u"&cent;"},   {0xa3, u"&pound;"},  {0xa4, u"&curren;"}, {0xa5, u"&yen;"},
    {0xa6, u"&brvbar;"}, {0xa7, u"&sect;"},   {0xa8, u"&uml;"},    {0xa9, u"&copy;"},   {0xaa, u"&ordf;"},
    {0xab, u"&laquo;"},  {0xac, u"&not;"},    {0xad, u"&shy;"},    {0xaf, u"&macr;"},   {0xb0, u"&deg;"},
    {0xb1, u"&plusmn;"}, {0xb2, u"&sup2;"},   {0xb3, u"&sup3;"},   {0xb4, u"&acute;"},  {0xb5, u"&micro;"},
    {0xb6, u"&para;"},   {0xb7, u"&middot;"}, {0xb8, u"&cedil;"},  {0xb9, u"&sup1;"},   {0xba, u"&ordm;"},
    {0xbb, u"&raquo;"},  {0xbc, u"&frac14;"}, {0xbd, u"&frac12;"}, {0xbe, u"&frac34;"}, {0xbf, u"&iquest;"},
    {0xc0, u"&Agrave;"}, {0xc1, u"&Aacute;"}, {0xc2, u"&Acirc;"},  {0xc3, u"&Atilde;"}, {0xc4, u"&Auml;"},
    {0xc5, u"&Aring;"},  {0xc6, u"&AElig;"},  {0xc7, u"&Ccedil;"}, {0xc8, u"&Egrave;"}, {0xc9, u"&Eacute;"},
    {0xca, u"&Ecirc;"},  {0xcb, u"&Euml;"},   {0xcc, u"&Igrave;"}, {0xcd, u"&Iacute;"}, {0xce, u"&Icirc;"},
    {0xcf, u"&Iuml;"},   {0xd0, u"&ETH;"},    {0xd1, u"&Ntilde;"}, {0xd2, u"&Ograve;"}, {0xd3, u"&Oacute;"},
    {0xd4, u"&Ocirc;"},  {0xd5, u"&Otilde;"}, {0xd6, u"&Ouml;"},   {0xd7, u"&times;"},  {0xd8, u"&Oslash;"},
    {0xd9, u"&Ugrave;"}, {0xda, u"&Uacute;"}, {0xdb, u"&Ucirc;"},  {0xdc, u"&Uuml;"},   {0xdd, u"&Yacute;"},
    {0xde, u"&THORN;"},  {0xdf, u"&szlig;"},  {0xe0, u"&agrave;"}, {0xe1, u"&aacute;"}, {0xe2, u"&acirc;"},
    {0xe3, u"&atilde;"}, {0xe4, u"&auml;"},   {0xe5, u"&aring;"},  {0xe6, u"&aelig;"},  {0xe7, u"&ccedil;"},
    {0xe8, u"&egrave;"}, {0xe9, u"&eacute;"}, {0xea, u"&ecirc;"},  {0xeb, u"&euml;"},   {0xec, u"&igrave;"},
    {0xed, u"&iacute;"}, {0xee, u"&icirc;"},  {0xef, u"&iuml;"},   {0xf0, u"&eth;"},    {0xf1, u"&ntilde;"},
    {0xf2, u"&ograve;"}, {0xf3, u"&oacute;"}, {0xf4, u"&ocirc;"},  {0xf5, u"&otilde;"}, {0xf6, u"&ouml;"},
    {0xf7, u"&divide;"}, {0xf8, u"&oslash;"}, {0xf9, u"&ugrave;"}, {0xfa, u"&uacute;"}, {0xfb, u"&ucirc;"},
    {0xfc, u"&uuml;"},   {0xfd, u"&yacute;"}, {0xfe, u"&thorn;"},  {0xff, u"&yuml;"},
}};

// Tags queued or on the stack at most: a pair beyond is dropped (its text is
// still written), so that no input makes the walks over them grow.
constexpr int kMaxTags = 64;

// The end tag is also the key by which the queue and the stack find a tag. All spans therefore
// count as the same tag, whatever style their opening text holds.
const QString kLi = QStringLiteral("</li>");
const QString kSpan = QStringLiteral("</span>");
const QString kWrapper = QStringLiteral("</td></tr></table>");

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// ASCII digits only: the callers compute values as the character minus '0', which would go wrong
// for the digits of other scripts that QChar::isDigit accepts.
bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
// What ends a control word: a blank, or a line end that does not end the
// line (a LF or CR alone).
bool IsDelimiter(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\r'); }
bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// The whole number of digits (with an optional minus sign) that make up all
// of `text`; none for any other text. Saturates far beyond any real value.
std::optional<qint64> WholeNumber(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    // An empty text or a lone minus sign is not a number. This is what lets handleControl tell \f
    // with a font number from longer words that merely begin with f.
    if (i == text.size()) return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return std::nullopt;
        // Further digits are still checked but no longer added once the value reaches 10^12, so it
        // stays below 10^13 and cannot overflow. Callers must check the range before they narrow
        // it to int.
        if (value < 1'000'000'000'000LL) value = value * 10 + (text[i].unicode() - '0');
    }
    return negative ? -value : value;
}

// The reference is decimal: U+20AC becomes "&#8364;".
QString NumericReference(char32_t code) { return QStringLiteral("&#%1;").arg(quint32(code)); }

// The life of a stack entry: P is on the stack but its opening tag is not written yet, A is
// written. PG and G are the same two steps for the block tags, the list item and the alignment
// table, which the end of a group or \plain must not close once they are open. K is marked to be
// closed by the next ClosePass and then removed by CompactTags.
enum class Status { P, PG, A, G, K };

// A tag waiting in pending_. It gets a status only when CommitPending moves it to the stack.
struct Pair {
    QString close;
    QString open;
};
struct Entry {
    QString close;
    QString open;
    Status status = Status::K;
};

// One conversion: the reading half cuts the document into lines and tokens,
// the writing half turns each token into formatting state and HTML.
class Converter {
public:
    explicit Converter(const QString& options);
    QString run(const QString& rtf);

private:
    // Reading.
    void CleanEnds(qsizetype& begin, qsizetype& end) const;
    bool NextLine();
    // Text in front_ counts too: an escape that ends a line puts its character there after the
    // line itself is used up, and it would be lost if only linePos_ were checked.
    bool lineEmpty() const { return front_.isEmpty() && linePos_ >= line_.size(); }
    QString NextToken();
    qsizetype findControlWord(const QString& word) const;
    void cutBinary();
    QString CutGroup(qsizetype position);
    void ReadColourTable(const QString& group);
    void ReadFontTable(const QString& group);
    void skipFallback(int count);
    void skipDelimiter(bool afterControlWord);

    // Writing.
    void HandleToken(const QString& token);
    void handleControl(const QString& token);
    void handleText(QString text);
    void handleUnicode(qint64 n);
    void putInFront(const QString& text) { front_.prepend(text); }

    void queue(const QString& close, const QString& open);
    void queueFront(const QString& close, const QString& open);
    bool IsPending(const QString& close) const;
    bool IsInStack(const QString& close, bool writtenOnly = false) const;
    int SetPendingOpen(const QString& close, const QString& open);
    void RemovePending(const QString& close);
    void TrimPending();
    void RequeueInner(const QString& close);
    void KillTags(const QString& close, std::optional<Status> except = std::nullopt);
    void CommitPending();
    QString OpenAllPending();
    QString OpenInsideWrapper();
    QString openFrom(qsizetype outer);
    void CompactTags();
    QString ClosePass();
    QString CloseAllTags() const;
    QString BuildSpan() const;
    void ResetCharFormat();
    void start(const QString& close, const QString& open);
    void startOutermost(const QString& close, const QString& open);
    void end(const QString& close, bool writtenOnly = false);

    // Options.
    QString lineBreak_;
    qint64 defaultFontSize_ = 0;
    bool facesEnabled_ = true;

    // The document and the line being read.
    QString doc_;
    // The unread part of doc_ lies between docPos_ and docEnd_. NextLine moves both, since it also
    // trims the far end.
    qsizetype docPos_ = 0;
    qsizetype docEnd_ = 0;
    QString line_;
    qsizetype linePos_ = 0;
    QString front_;   // text put in front of the line's rest
    bool hasListTable_ = false;
    // Six hex digits each, without the "#". Index 0 holds the colour of \cf1, because \cf0 stands
    // for the default colour.
    QStringList colours_;
    // The index is the font number N of \fN.
    QStringList faces_;
    // Above 0 while a group is skipped: the number of closing braces still to come before reading
    // goes on. It is kept across lines.
    int skipDepth_ = 0;

    // Formatting state.
    QList<Entry> stack_;   // [0] is the innermost entry
    // Tags waiting for the next text, outermost first. The stack runs the other way, with its
    // innermost entry first.
    QList<Pair> pending_;
    // The character format in force: colour_ with its "#", size_ in whole points as text, face_ as
    // the font table gives it. span_ is the opening tag built from these three, and is empty when
    // none is set.
    QString colour_, size_, face_, span_, wrapper_;
    bool atParagraphStart_ = true;
    bool newParagraph_ = false;
    // Breaks are held back until text follows, so paragraph ends at the end of the document leave
    // no "<br>" behind.
    QString pendingBreaks_;
    int skipNext_ = 0;
    int fallbackCount_ = 1;             // \ucN
    std::optional<char16_t> highHalf_;   // a \uN high surrogate waiting for its low half
    QString out_;
};

Converter::Converter(const QString& options)
{
    if (options.contains(QLatin1String("+CR"))) lineBreak_ = QStringLiteral("\r\n");
    if (const qsizetype f = options.indexOf(QLatin1String("+F=")); f >= 0) {
        qint64 n = 0;
        // Reading stops as soon as the number passes 32767, so a long row of digits cannot
        // overflow. Such a number counts as no default size: "+F=10" gives 10, "+F=99999" gives 0.
        for (qsizetype i = f + 3; i < options.size() && IsDigit(options[i]) && n <= 32767; ++i)
            n = n * 10 + (options[i].unicode() - '0');
        defaultFontSize_ = n <= 32767 ? n : 0;
    }
    if (options.contains(QLatin1String("-FF"))) facesEnabled_ = false;
}

// Blanks off both ends once, then line-end characters off both ends.
void Converter::CleanEnds(qsizetype& begin, qsizetype& end) const
{
    while (begin < end && doc_[begin] == QLatin1Char(' ')) ++begin;
    while (end > begin && doc_[end - 1] == QLatin1Char(' ')) --end;
    const auto lineEnd = [this](qsizetype i) { return doc_[i] == QLatin1Char('\r') || doc_[i] == QLatin1Char('\n'); };
    while (begin < end && lineEnd(begin)) ++begin;
    while (end > begin && lineEnd(end - 1)) --end;
}

// Takes the next line off the document, read through an index: a document
// without CR LF is one line.
bool Converter::NextLine()
{
    if (docPos_ >= docEnd_) return false;
    qsizetype cr = doc_.indexOf(QLatin1String("\r\n"), docPos_);
    // docEnd_ may have been trimmed to before a CR LF that doc_ still holds; such a line end no
    // longer counts.
    if (cr < 0 || cr + 1 >= docEnd_) cr = docEnd_;
    qsizetype b = docPos_;
    // The range includes the CR. CleanEnds takes off blanks before it takes off line ends, so the
    // CR shields the blanks in front of it, and a word at the end of one line stays apart from the
    // first word of the next.
    qsizetype e = std::min(cr + 1, docEnd_);
    CleanEnds(b, e);
    if (cr >= docEnd_) {
        docPos_ = docEnd_;
    } else {
        // The rest begins at the line end itself, and CleanEnds removes all line ends in a row, so
        // empty lines vanish: after the "a" of "a", CR LF, CR LF, "b" the next line is "b". A line
        // end yields no break in the HTML; only \par and \line do.
        docPos_ = cr;
        CleanEnds(docPos_, docEnd_);
    }
    // The characters special to HTML are replaced here, before the line is cut into tokens, so
    // text tokens can go into the output as they are. Code that counts characters of the line has
    // to take "&amp;" as one, as skipFallback does.
    line_.clear();
    line_.reserve(e - b);
    for (qsizetype i = b; i < e; ++i) {
        const QChar c = doc_[i];
        if (c == QLatin1Char('&')) line_ += QLatin1String("&amp;");
        else if (c == QLatin1Char('<')) line_ += QLatin1String("&lt;");
        else if (c == QLatin1Char('>')) line_ += QLatin1String("&gt;");
        else line_ += c;
    }
    linePos_ = 0;
    return true;
}

QString Converter::NextToken()
{
    const QStringView rest = QStringView(line_).mid(linePos_);
    const auto isStop = [](QChar c) {
        return c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}');
    };
    // Text put in front of the line (entities, a tab) runs on into the text
    // that follows it.
    if (!front_.isEmpty()) {
        // Joining gives a single text token: "\'e4b" first puts "&auml;" in front, and the next
        // call returns "&auml;b". The token begins with "&", a tab or the like, so HandleToken
        // treats it as text.
        QString token = front_;
        front_.clear();
        if (!rest.isEmpty() && !isStop(rest[0])) {
            qsizetype n = 1;
            while (n < rest.size() && !isStop(rest[n])) ++n;
            token += rest.left(n);
            linePos_ += n;
        }
        return token;
    }
    // The caller must have checked lineEmpty: with front_ empty, the rest has at least one
    // character here.
    const QChar first = rest[0];
    if (first == QLatin1Char('{') || first == QLatin1Char('}')) {
        linePos_ += 1;
        return QString(first);
    }
    if (first == QLatin1Char('\\') && rest.size() >= 2) {
        const QChar second = rest[1];
        if (second == QLatin1Char('\'')) {
            const qsizetype n = std::min<qsizetype>(4, rest.size());
            linePos_ += n;
            return rest.left(n).toString();
        }
        // A control symbol is one character: what follows it is read on its
        // own.
        if (!IsAsciiLetter(second)) {
            linePos_ += 2;
            return rest.left(2).toString();
        }
        // \uN ends with its number; its fallback text follows.
        if (second == QLatin1Char('u') && rest.size() >= 3
            && (IsDigit(rest[2]) || (rest[2] == QLatin1Char('-') && rest.size() >= 4 && IsDigit(rest[3])))) {
            // The first three characters are the backslash, the "u" and a digit or minus sign; the
            // loop adds the digits that remain. The delimiter has to go before the token is
            // handled, because handleUnicode counts the fallback characters from linePos_.
            qsizetype n = 3;
            while (n < rest.size() && IsDigit(rest[n])) ++n;
            linePos_ += n;
            skipDelimiter(true);
            return rest.left(n).toString();
        }
    }
    const bool control = first == QLatin1Char('\\');
    // The search ends one short of the last character, so a brace in last place is taken off
    // afterwards: in "ab}" no stop is found, n is 3 and then 2, and "}" is left as the next token.
    // n never falls below 1, so each call moves forward.
    qsizetype n = rest.size();
    for (qsizetype i = 1; i + 1 < rest.size(); ++i) {
        if (isStop(rest[i]) || (control && IsDelimiter(rest[i]))) {
            n = i;
            break;
        }
    }
    while (n > 1 && (rest[n - 1] == QLatin1Char('{') || rest[n - 1] == QLatin1Char('}'))) --n;
    QString token = rest.left(n).toString();
    linePos_ += n;
    skipDelimiter(control);
    return token;
}

// Removes one delimiter from the front of the line's rest: a space, or after
// a control word also a LF or CR, which a file whose lines end in LF alone
// (LibreOffice on Linux) puts where a space would stand.
void Converter::skipDelimiter(bool afterControlWord)
{
    if (linePos_ >= line_.size()) return;
    const QChar c = line_[linePos_];
    if (c == QLatin1Char(' ') || (afterControlWord && IsDelimiter(c))) ++linePos_;
}

// The first place of `word` in the document where it is a control word: its
// backslash not escaped by another, and no letter glued to its end.
qsizetype Converter::findControlWord(const QString& word) const
{
    for (qsizetype at = doc_.indexOf(word); at >= 0; at = doc_.indexOf(word, at + 1)) {
        qsizetype slashes = 0;
        while (at - slashes - 1 >= 0 && doc_[at - slashes - 1] == QLatin1Char('\\')) ++slashes;
        const qsizetype after = at + word.size();
        // An even number of backslashes before the word means they pair up among themselves and
        // this one starts a control word; an odd number means it is itself escaped. The letter
        // check keeps "\info" from being found in a longer word.
        if (slashes % 2 == 0 && (after >= doc_.size() || !IsAsciiLetter(doc_[after]))) return at;
    }
    return -1;
}

// Takes binary data (\binN and the N characters after it, as another
// program may write a picture) out of the document before anything reads
// it, so that its bytes are never read as text, braces or control words.
void Converter::cutBinary()
{
    const QLatin1String bin("\\bin");
    if (!doc_.contains(bin)) return;
    QString kept;
    kept.reserve(doc_.size());
    qsizetype copied = 0;   // doc_ is kept up to here
    qsizetype search = 0;
    for (qsizetype at = doc_.indexOf(bin, search); at >= 0; at = doc_.indexOf(bin, search)) {
        search = at + 1;
        qsizetype slashes = 0;
        while (at - slashes - 1 >= copied && doc_[at - slashes - 1] == QLatin1Char('\\')) ++slashes;
        qsizetype end = at + bin.size();
        // Counting stops once the number reaches the size of the document, which is enough to
        // cover all that is left and keeps it from overflowing.
        qint64 count = 0;
        while (end < doc_.size() && IsDigit(doc_[end]) && count < doc_.size()) count = count * 10 + (doc_[end++].unicode() - '0');
        // Passed over: an escaped backslash, a word without a number, and a longer word. The text
        // stays, and the search goes on one character further.
        if (slashes % 2 != 0 || end == at + bin.size() || (end < doc_.size() && IsAsciiLetter(doc_[end]))) continue;
        if (end < doc_.size() && doc_[end] == QLatin1Char(' ')) ++end;
        kept += QStringView(doc_).mid(copied, at - copied);
        // In "\bin3 {}{x" the one blank is the delimiter, the three characters "{}{" are the data,
        // and copying goes on at "x". The search also resumes there, so a \bin inside the data is
        // not taken for a control word.
        copied = std::min<qsizetype>(doc_.size(), end + count);
        search = copied;
    }
    kept += QStringView(doc_).mid(copied);
    doc_ = kept;
}

// Removes the innermost brace group around `position` and returns it.
QString Converter::CutGroup(qsizetype position)
{
    const qsizetype len = doc_.size();
    int depth = 1;
    // The walk starts inside the group, hence the depth of 1. Each step beyond the start of the
    // document counts as an opening brace, and beyond the end as a closing one, so both walks come
    // to an end even when the braces do not match.
    qsizetype i = position - 1;
    for (;; --i) {
        if (i < 0) --depth;
        else if (doc_[i] == QLatin1Char('}')) ++depth;
        else if (doc_[i] == QLatin1Char('{')) --depth;
        if (depth == 0) break;
    }
    // The first character of the document is kept, as the last one is below.
    const qsizetype s = std::max<qsizetype>(i, 1);
    depth = 1;
    qsizetype j = position + 1;
    for (;; ++j) {
        if (j >= len - 1) --depth;
        else if (doc_[j] == QLatin1Char('{')) ++depth;
        else if (doc_[j] == QLatin1Char('}')) --depth;
        if (depth == 0) break;
    }
    const qsizetype e = std::max(s, std::min(j + 1, len - 1));   // the first character kept after the group
    const QString group = doc_.mid(s, e - s);
    doc_ = doc_.left(s) + doc_.mid(e);
    return group;
}

void Converter::ReadColourTable(const QString& group)
{
    const qsizetype word = group.indexOf(QLatin1String("\\colortbl"));
    if (word < 0) return;
    // The first semicolon ends the entry of the default colour, so the first \red after it belongs
    // to \cf1.
    const qsizetype a = group.indexOf(QLatin1Char(';'), word);
    if (a < 0) return;
    const qsizetype b = group.indexOf(QLatin1String(";}"), a);
    if (b < 0) return;
    // A value: the character after the word, then the next one and the one
    // after it when each is a digit; text that does not begin with a digit
    // counts 0.
    const auto component = [&group](qsizetype at, qsizetype wordLength) {
        const qsizetype v = at + wordLength;
        QString text;
        for (qsizetype k = 0; k < 3 && v + k < group.size(); ++k)
            if (k == 0 || IsDigit(group[v + k])) text += group[v + k];
        int value = 0;
        for (QChar c : std::as_const(text)) {
            if (!IsDigit(c)) break;
            value = value * 10 + (c.unicode() - '0');
        }
        QString hex = QString::number(value, 16).toUpper();
        if (hex.size() == 1) hex.prepend(QLatin1Char('0'));
        return hex;
    };
    qsizetype from = a;
    for (;;) {
        const qsizetype red = group.indexOf(QLatin1String("\\red"), from);
        if (red < 0 || red > b) return;
        const qsizetype green = group.indexOf(QLatin1String("\\green"), red);
        if (green < 0) return;
        const qsizetype blue = group.indexOf(QLatin1String("\\blue"), green);
        if (blue < 0) return;
        // \red10\green128\blue0 gives "0A8000". The lengths 4, 6 and 5 are those of the words with
        // their backslash.
        colours_ << component(red, 4) + component(green, 6) + component(blue, 5);
        from = blue;
    }
}

void Converter::ReadFontTable(const QString& group)
{
    const qsizetype word = group.indexOf(QLatin1String("\\fonttbl"));
    if (word < 0) return;
    const qsizetype e = group.indexOf(QLatin1String(";}}"), word);
    if (e < 0) return;
    qsizetype s = group.indexOf(QLatin1String("\\f0"), word);
    int depth = 0;
    for (int i = 0; s >= 0 && s <= e; ++i) {
        qsizetype at = s;
        // Finds where the font's name starts. In "\f0\froman Times;" that is after the first
        // blank. In "\f0{\*\panose 020206}Times;" the blank lies in an inner group, at depth 1,
        // and is passed over; the brace that closes that group ends the search instead.
        for (; at < group.size(); ++at) {
            const QChar c = group[at];
            if (c == QLatin1Char('{')) {
                ++depth;
            } else if (c == QLatin1Char('}')) {
                if (--depth == 0) break;
            }
            if (depth <= 0 && (c == QLatin1Char(' ') || at > e)) break;
        }
        if (at >= group.size()) return;
        const qsizetype nameStart = at + 1;
        const qsizetype semicolon = group.indexOf(QLatin1Char(';'), nameStart);
        if (semicolon < 0) return;
        faces_ << group.mid(nameStart, semicolon - nameStart);
        // Fonts are looked for by number in rising order, which keeps the index in faces_ equal to
        // the font number. The list ends at the first number that is not found.
        s = group.indexOf(QStringLiteral("\\f%1").arg(i + 1), nameStart);
    }
}

QString Converter::run(const QString& rtf)
{
    doc_ = rtf;
    docPos_ = 0;
    docEnd_ = doc_.size();
    CleanEnds(docPos_, docEnd_);
    doc_ = doc_.mid(docPos_, docEnd_ - docPos_);
    // Without the document's own braces, its last "}" does not arrive as a token that would end
    // the formatting once more.
    if (doc_.size() >= 2 && doc_.startsWith(QLatin1Char('{')) && doc_.endsWith(QLatin1Char('}')))
        doc_ = doc_.mid(1, doc_.size() - 2);
    cutBinary();
    // Has to be asked before the list table is cut out below, since \list stands inside it. \pard
    // depends on the answer.
    hasListTable_ = doc_.contains(QLatin1String("\\list\\"));

    const QString words[] = {QStringLiteral("\\colortbl"),  QStringLiteral("\\fonttbl"),
                             QStringLiteral("\\stylesheet"), QStringLiteral("\\info"),
                             QStringLiteral("\\listtable"),  QStringLiteral("\\listoverridetable")};
    // Only the first two groups are read; the others are cut so that their contents never turn up
    // as text. \cfN and \fN need the tables, so this comes before the first token.
    for (int w = 0; w < 6; ++w) {
        const qsizetype at = findControlWord(words[w]);
        if (at < 0) continue;
        const QString group = CutGroup(at);
        if (w == 0) ReadColourTable(group);
        else if (w == 1) ReadFontTable(group);
    }

    // The positions belonged to the document before the groups were cut.
    docPos_ = 0;
    docEnd_ = doc_.size();
    while (NextLine()) {
        while (!lineEmpty()) {
            const QString token = NextToken();
            if (skipDepth_ == 0) {
                // These words stand inside the group they apply to, so a depth of 1 skips up to
                // the brace that closes it. That brace is used up here and does not reach
                // handleControl, so the formatting outside the group stays in force.
                if (token == QLatin1String("\\pict") || token == QLatin1String("\\*")) {
                    skipDepth_ = 1;
                    continue;
                }
                // The bullet's own text is skipped, but the word itself is still handled, as it
                // starts the list item.
                if (token == QLatin1String("\\pntext")) skipDepth_ = 1;
                HandleToken(token);
            } else {
                if (token == QLatin1String("{")) ++skipDepth_;
                else if (token == QLatin1String("}")) --skipDepth_;
            }
        }
    }
    // A high surrogate at the very end has no token after it that would make HandleToken replace
    // it.
    if (highHalf_) {
        highHalf_.reset();
        handleText(NumericReference(0xFFFD));
    }
    QString result = out_ + CloseAllTags();
    ResetCharFormat();
    out_.clear();
    return result;
}

// --- the tag queue and stack -------------------------------------------------------------------

void Converter::queue(const QString& close, const QString& open)
{
    // The back of the queue is the innermost place. A pair beyond the limit is dropped whole, so
    // no end tag is left over without its opening one.
    if (pending_.size() < kMaxTags) pending_.append({close, open});
}

void Converter::queueFront(const QString& close, const QString& open)
{
    if (pending_.size() < kMaxTags) pending_.prepend({close, open});
}

bool Converter::IsPending(const QString& close) const
{
    return std::any_of(pending_.begin(), pending_.end(), [&](const Pair& p) { return p.close == close; });
}

bool Converter::IsInStack(const QString& close, bool writtenOnly) const
{
    // Without writtenOnly an entry marked K still counts, because its tag is open in the output
    // until the next text.
    return std::any_of(stack_.begin(), stack_.end(), [&](const Entry& e) {
        return e.close == close && (!writtenOnly || e.status == Status::A || e.status == Status::G);
    });
}

int Converter::SetPendingOpen(const QString& close, const QString& open)
{
    int n = 0;
    for (Pair& p : pending_)
        if (p.close == close) {
            p.open = open;
            ++n;
        }
    return n;
}

void Converter::RemovePending(const QString& close)
{
    // Takes out the first match only; a tag queued twice stays queued once.
    for (qsizetype i = 0; i < pending_.size(); ++i)
        if (pending_[i].close == close) {
            pending_.removeAt(i);
            return;
        }
}

// At the end of a group the queued formatting is given up, but a queued list item and the pairs
// after it stay, as the item's text may come after the group.
void Converter::TrimPending()
{
    for (qsizetype i = 0; i < pending_.size(); ++i)
        if (pending_[i].close == kLi) {
            pending_.remove(0, i);
            return;
        }
    pending_.clear();
}

// To close a tag, the tags inside it must be closed as well; they are queued here to open again.
// Going from the innermost outwards and putting each in front keeps their nesting: for a stack of
// u, i, b, closing b queues i and then u, so u ends up innermost again.
void Converter::RequeueInner(const QString& close)
{
    if (IsPending(close)) return;
    for (const Entry& e : std::as_const(stack_)) {
        if (e.close == close) break;
        if (e.status != Status::K) queueFront(e.close, e.open);
    }
}

void Converter::KillTags(const QString& close, std::optional<Status> except)
{
    const bool all = close == QLatin1String("*");
    for (Entry& e : stack_)
        if ((all || e.close == close) && (!except || e.status != *except)) e.status = Status::K;
}

void Converter::CommitPending()
{
    if (pending_.isEmpty()) return;
    // Moves a list item to the front so that it opens outside the formatting: b, i, li becomes b,
    // li, i and then li, b, i.
    if (IsPending(kLi))
        for (qsizetype i = pending_.size() - 1; i >= 1; --i)
            if (pending_[i].close == kLi) std::swap(pending_[i], pending_[i - 1]);
    // The last pair queued becomes the innermost entry; pairs beyond the
    // stack's room (the innermost ones) are dropped.
    const qsizetype room = std::max<qsizetype>(0, kMaxTags - stack_.size());
    // The stack never grows past kMaxTags; with no room left, the queue is simply emptied.
    const qsizetype take = std::min(room, pending_.size());
    if (take > 0) {
        stack_.insert(0, take, Entry{});
        for (qsizetype i = 0; i < take; ++i) {
            Pair& p = pending_[i];
            const bool block = p.close == kLi || p.close == kWrapper;
            stack_[take - 1 - i] = {std::move(p.close), std::move(p.open), block ? Status::PG : Status::P};
        }
    }
    pending_.clear();
}

// Writes the opening tags from index `outer` down to 0, that is from the outside in. Entries
// already written or marked K are passed over, so calling it again repeats nothing.
QString Converter::openFrom(qsizetype outer)
{
    QString out;
    for (qsizetype i = outer; i >= 0; --i) {
        Entry& e = stack_[i];
        if (e.status == Status::P) {
            out += e.open;
            e.status = Status::A;
        } else if (e.status == Status::PG) {
            out += e.open;
            e.status = Status::G;
        }
    }
    return out;
}

QString Converter::OpenAllPending() { return openFrom(stack_.size() - 1); }

// Within a paragraph only the tags nested in the innermost alignment table may open; the table and
// what lies around it wait for a new paragraph. With no table on the stack all waiting entries are
// opened.
QString Converter::OpenInsideWrapper()
{
    qsizetype wrapper = stack_.size();
    for (qsizetype i = 0; i < stack_.size(); ++i)
        if (stack_[i].close == kWrapper) {
            wrapper = i;
            break;
        }
    return openFrom(wrapper - 1);
}

// Must come after ClosePass, which reads the end tags from the entries marked K; removing them
// earlier would leave their tags open in the HTML.
void Converter::CompactTags()
{
    stack_.removeIf([](const Entry& e) { return e.status == Status::K; });
}

// Returns the end tags due before the next text. The outermost entry marked K decides how far to
// close, as HTML tags must close from the inside out. For "\b a\i b\b0 c" the stack is i, b with b
// marked: it returns "</i></b>" and i opens again, which gives "<b>a<i>b</i></b><i>c".
QString Converter::ClosePass()
{
    QString outerSpan;
    for (qsizetype i = stack_.size() - 1; i >= 0; --i)
        if (stack_[i].close == kSpan) {
            outerSpan = stack_[i].open;
            break;
        }
    // Font and size changes only set span_ and queue nothing, so this comparison is what makes
    // them take effect. A span already queued gets the newest style instead of a second one being
    // added.
    if (outerSpan != span_) {
        KillTags(kSpan);
        if (!span_.isEmpty() && SetPendingOpen(kSpan, span_) == 0) queue(kSpan, span_);
    } else if (!IsPending(kLi)) {
        // The span wanted is the one already there, so one marked K in the meantime is taken back:
        // "{\fs20 a}{\fs20 b}" stays in a single span. Before a new list item this is left out,
        // because there the tags around the text must close first.
        for (Entry& e : stack_)
            if (e.close == kSpan) e.status = Status::A;
    }

    qsizetype k = -1;
    for (qsizetype i = stack_.size() - 1; i >= 0; --i)
        if (stack_[i].status == Status::K) {
            k = i;
            break;
        }
    if (k < 0) return QString();
    QString out;
    for (qsizetype i = 0; i <= k; ++i) {
        out += stack_[i].close;
        if (stack_[i].close == kLi) out += lineBreak_;
    }
    // Inner tags closed to close an outer one open again after it.
    for (qsizetype i = k; i >= 0; --i) {
        Entry& e = stack_[i];
        if (e.status == Status::K) continue;
        if (!IsPending(e.close)) queue(e.close, e.open);
        e.status = Status::K;
    }
    return out;
}

// Entries marked K are closed here too: their end tags would otherwise be written by the next
// text, and none follows.
QString Converter::CloseAllTags() const
{
    QString out;
    for (const Entry& e : stack_) out += e.close;
    return out;
}

QString Converter::BuildSpan() const
{
    if (face_.isEmpty() && colour_.isEmpty() && size_.isEmpty()) return QString();
    QString s = QStringLiteral("<span style='");
    if (!face_.isEmpty()) {
        // The face comes from the font table, which was cut out before NextLine replaced the
        // special characters, and it stands within single quotes here. "&" is replaced first, or
        // the entities put in by the other steps would be escaped again.
        QString face = face_;
        face.replace(QLatin1Char('&'), QLatin1String("&amp;"))
            .replace(QLatin1Char('<'), QLatin1String("&lt;"))
            .replace(QLatin1Char('>'), QLatin1String("&gt;"))
            .replace(QLatin1Char('\''), QLatin1String("&#39;"));
        s += QStringLiteral("font-family:") + face + QStringLiteral("; ");
    }
    if (!colour_.isEmpty()) s += QStringLiteral("color:") + colour_ + QStringLiteral("; ");
    // The size equal to the default is left out: with "+F=10", \fs20 adds no font-size. The result
    // is still a span, possibly with an empty style, and not an empty string.
    if (!size_.isEmpty() && size_.toLongLong() != defaultFontSize_)
        s += QStringLiteral("font-size:") + size_ + QStringLiteral("pt; ");
    return s + QStringLiteral("'>");
}

void Converter::ResetCharFormat()
{
    span_.clear();
    wrapper_.clear();
    colour_.clear();
    face_.clear();
    size_.clear();
}

// A tag marked K does not count as on, so \b0 followed by \b queues a new pair.
void Converter::start(const QString& close, const QString& open)
{
    if (!IsInStack(close, true)) queue(close, open);
}

void Converter::startOutermost(const QString& close, const QString& open)
{
    // Only the outermost entry is compared, so the same tag further in does not stop a new pair.
    // The pair goes to the back of the queue like any other and opens innermost.
    if (!stack_.isEmpty() && stack_.last().close == close && !stack_.last().open.isEmpty()) return;
    queue(close, open);
}

void Converter::end(const QString& close, bool writtenOnly)
{
    if (IsInStack(close, writtenOnly)) {
        RequeueInner(close);
        KillTags(close);
    }
    // The tag may also be waiting unwritten: "\b\b0" with no text between leaves nothing in the
    // queue.
    if (IsPending(close)) RemovePending(close);
}

// --- tokens ------------------------------------------------------------------------------------

void Converter::HandleToken(const QString& token)
{
    if (skipNext_ > 0) {
        --skipNext_;
        return;
    }
    if (token.isEmpty()) return;
    // An escaped backslash or brace begins like a control token but is text; handleText turns it
    // into the bare character.
    const bool escaped = token == QLatin1String("\\\\") || token == QLatin1String("\\{") || token == QLatin1String("\\}");
    const bool control = !escaped && (token[0] == QLatin1Char('\\') || token[0] == QLatin1Char('{') || token[0] == QLatin1Char('}'));
    const bool unicode = control && token.size() >= 3 && token[1] == QLatin1Char('u') && !IsAsciiLetter(token[2]);
    // A writer may set the fallback count between the two halves of one
    // character, as LibreOffice writes emoji: the high half keeps waiting for
    // its low half.
    const bool fallbackCount = control && token.startsWith(QLatin1String("\\uc"))
                               && WholeNumber(QStringView(token).mid(3)).has_value();
    if (highHalf_ && !unicode && !fallbackCount) {
        // A high half of a character that no low half follows.
        highHalf_.reset();
        if (control) putInFront(NumericReference(0xFFFD));
        else {
            handleText(NumericReference(0xFFFD) + token);
            return;
        }
    }
    if (control) handleControl(token);
    else handleText(token);
}

void Converter::handleControl(const QString& token)
{
    // Ends the character formatting for good: "{" stores nothing, so nothing is put back here.
    // Open list items and alignment tables have status G and go on past the group.
    if (token == QLatin1String("}")) {
        KillTags(QStringLiteral("*"), Status::G);
        TrimPending();
        ResetCharFormat();
        return;
    }
    // "{" ends up here and has no effect of its own.
    if (token.size() < 2) return;
    const QStringView rest = QStringView(token).mid(1);
    if (token[1] == QLatin1Char('\'')) {
        // An escape cut short by the end of the line is dropped; one with invalid digits yields an
        // empty text, which puts nothing in front.
        if (token.size() == 4) putInFront(HexToEntity(token.mid(2)));
        return;
    }
    // Control symbols.
    if (token == QLatin1String("\\~")) return putInFront(QStringLiteral("&nbsp;"));
    if (token == QLatin1String("\\_")) return putInFront(QStringLiteral("&#8209;"));
    if (token == QLatin1String("\\-")) return;

    if (token == QLatin1String("\\b")) return start(QStringLiteral("</b>"), QStringLiteral("<b>"));
    if (token == QLatin1String("\\b0")) return end(QStringLiteral("</b>"));
    if (token == QLatin1String("\\bullet")) return queue(kLi, QStringLiteral("<li>"));
    if (token == QLatin1String("\\cf0")) {
        colour_.clear();
        span_ = BuildSpan();
        return;
    }
    if (rest.startsWith(QLatin1String("cf"))) {
        if (const auto n = WholeNumber(rest.mid(2))) {
            // A number outside the table leaves the colour as it was. The check also comes before
            // the narrowing to int, as WholeNumber may return far larger values.
            if (*n >= 1 && *n <= colours_.size()) colour_ = QLatin1Char('#') + colours_[int(*n - 1)];
            span_ = BuildSpan();
            if (!span_.isEmpty()) {
                if (IsPending(kSpan)) {
                    SetPendingOpen(kSpan, span_);
                } else {
                    queue(kSpan, span_);
                    if (IsInStack(kSpan)) KillTags(kSpan);
                }
            }
        }
        return;
    }
    if (rest.startsWith(QLatin1String("fs"))) {
        if (const auto n = WholeNumber(rest.mid(2))) {
            // \fsN counts half points, rounded down to whole points: 25 gives 12, and -3 gives -2.
            const qint64 points = *n >= 0 ? *n / 2 : -((-*n + 1) / 2);
            size_ = QString::number(points);
            span_ = BuildSpan();
        }
        return;
    }
    // Must come after the test for "fs", which also begins with "f". Other words with this letter
    // have no whole number after it and are ignored.
    if (rest.startsWith(QLatin1Char('f'))) {
        if (const auto n = WholeNumber(rest.mid(1))) {
            if (facesEnabled_ && *n >= 0 && *n < faces_.size()) {
                face_ = faces_[int(*n)];
                span_ = BuildSpan();
            }
        }
        return;
    }
    if (token == QLatin1String("\\i")) return start(QStringLiteral("</i>"), QStringLiteral("<i>"));
    if (token == QLatin1String("\\i0")) return end(QStringLiteral("</i>"));
    if (token == QLatin1String("\\line")) {
        pendingBreaks_ += QStringLiteral("<br>") + lineBreak_;
        return;
    }
    if (token == QLatin1String("\\nosupersub")) {
        end(QStringLiteral("</sub>"), true);
        end(QStringLiteral("</sup>"), true);
        return;
    }
    if (token == QLatin1String("\\par")) {
        // "</li>" already ends the line, so a paragraph end inside a list item adds no "<br>".
        if (IsInStack(kLi)) {
            KillTags(kLi);
            RemovePending(kLi);
        } else {
            pendingBreaks_ += QStringLiteral("<br>") + lineBreak_;
        }
        atParagraphStart_ = true;
        newParagraph_ = true;
        return;
    }
    if (token == QLatin1String("\\pard")) {
        // Only list items and alignment tables carry these two states, so bold, italic and the
        // like run on into the next paragraph.
        for (Entry& e : stack_)
            if (e.status == Status::PG || e.status == Status::G) e.status = Status::K;
        // The loop above has already marked the items on the stack. What a missing list table adds
        // is that an item still in the queue is removed as well; with a list table it stays and
        // opens with the next text.
        if (!hasListTable_ && IsInStack(kLi)) {
            KillTags(kLi);
            RemovePending(kLi);
        }
        newParagraph_ = true;
        return;
    }
    if (token == QLatin1String("\\plain")) {
        KillTags(QStringLiteral("*"), Status::G);
        ResetCharFormat();
        return;
    }
    if (token == QLatin1String("\\pnlvlblt")) {
        if (!IsPending(kLi)) queue(kLi, QStringLiteral("<li>"));
        return;
    }
    if (token == QLatin1String("\\pntxta") || token == QLatin1String("\\pntxtb")) {
        // The next token is the text set around the bullet's number or sign, and is not shown.
        skipNext_ = 1;
        return;
    }
    if (token == QLatin1String("\\pntext")) {
        // A new item has to stand outside the formatting, so every tag on the stack is marked to
        // close and queued to open again within the item. If an item is already waiting, this has
        // been done or is not needed.
        if (!IsPending(kLi)) {
            queue(kLi, QStringLiteral("<li>"));
            for (const Entry& e : std::as_const(stack_))
                if (e.status != Status::K) queueFront(e.close, e.open);
            for (Entry& e : stack_) e.status = Status::K;
        }
        return;
    }
    if (token == QLatin1String("\\qc") || token == QLatin1String("\\qr")) {
        // Alignment is shown by a table of one cell and full width around the paragraph, which
        // stays until \pard ends it.
        const QString align = token == QLatin1String("\\qc") ? QStringLiteral("center") : QStringLiteral("right");
        if (!IsPending(kWrapper))
            wrapper_ = QStringLiteral("<table width=100%><tr><td align=\"") + align + QStringLiteral("\">");
        if (IsPending(kWrapper)) SetPendingOpen(kWrapper, wrapper_);
        else queue(kWrapper, wrapper_);
        return;
    }
    if (token == QLatin1String("\\strike")) return startOutermost(QStringLiteral("</s>"), QStringLiteral("<s>"));
    if (token == QLatin1String("\\strike0")) return end(QStringLiteral("</s>"));
    if (token == QLatin1String("\\super")) return startOutermost(QStringLiteral("</sup>"), QStringLiteral("<sup>"));
    if (token == QLatin1String("\\sub")) return startOutermost(QStringLiteral("</sub>"), QStringLiteral("<sub>"));
    if (token == QLatin1String("\\tab")) return putInFront(QStringLiteral("\t"));
    if (token == QLatin1String("\\ul")) return start(QStringLiteral("</u>"), QStringLiteral("<u>"));
    if (token == QLatin1String("\\ulnone")) return end(QStringLiteral("</u>"));
    if (rest.startsWith(QLatin1String("uc"))) {
        if (const auto n = WholeNumber(rest.mid(2)); n && *n >= 0) fallbackCount_ = int(std::min<qint64>(*n, 16));
        return;
    }
    if (rest.startsWith(QLatin1Char('u'))) {
        if (const auto n = WholeNumber(rest.mid(1))) handleUnicode(*n);
        return;
    }
}

// \uN: the character as a numeric reference (a surrogate pair joined, a lone
// half U+FFFD); its fallback characters are skipped.
void Converter::handleUnicode(qint64 n)
{
    if (n < 0) n += 65536;
    // Done ahead of all the returns below, so the fallback is skipped also for a bad number and
    // for a half that is still waiting.
    skipFallback(fallbackCount_);
    if (n < 0 || n > 0xFFFF) {
        highHalf_.reset();
        return putInFront(NumericReference(0xFFFD));
    }
    const char16_t u = char16_t(n);
    if (QChar::isHighSurrogate(u)) {
        // Two high halves in a row: the first can no longer be completed and becomes U+FFFD, while
        // the new one waits in its place.
        const bool lone = highHalf_.has_value();
        highHalf_ = u;
        if (lone) putInFront(NumericReference(0xFFFD));
        return;
    }
    if (QChar::isLowSurrogate(u)) {
        if (!highHalf_) return putInFront(NumericReference(0xFFFD));
        const char32_t code = QChar::surrogateToUcs4(*highHalf_, u);
        highHalf_.reset();
        return putInFront(NumericReference(code));
    }
    highHalf_.reset();
    putInFront(NumericReference(u));
}

// Skips up to `count` characters of the line after \uN: an escape \'hh or an
// escaped symbol counts one, a brace or a control word ends the fallback.
void Converter::skipFallback(int count)
{
    while (count > 0 && linePos_ < line_.size()) {
        const QStringView rest = QStringView(line_).mid(linePos_);
        if (rest.startsWith(QLatin1String("\\'"))) linePos_ += std::min<qsizetype>(4, rest.size());
        else if (rest.startsWith(QLatin1String("\\\\")) || rest.startsWith(QLatin1String("\\{")) || rest.startsWith(QLatin1String("\\}")))
            linePos_ += 2;
        else if (rest[0] == QLatin1Char('\\') || rest[0] == QLatin1Char('{') || rest[0] == QLatin1Char('}')) return;
        else if (rest.startsWith(QLatin1String("&amp;"))) linePos_ += 5;
        else if (rest.startsWith(QLatin1String("&lt;")) || rest.startsWith(QLatin1String("&gt;"))) linePos_ += 4;
        else linePos_ += 1;
        --count;
    }
}

void Converter::handleText(QString text)
{
    if (text == QLatin1String("\\\\")) text = QStringLiteral("\\");
    else if (text == QLatin1String("\\{")) text = QStringLiteral("{");
    else if (text == QLatin1String("\\}")) text = QStringLiteral("}");
    // Blanks alone are written at once and settle no tags, so whatever is queued waits for visible
    // text. At the start of a paragraph they become "&nbsp;", since HTML would drop them there.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == QLatin1Char(' '); })) {
        if (atParagraphStart_) text.replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
        out_ += text;
        return;
    }
    // The order matters: ClosePass may queue tags that must open again, so it comes before
    // CommitPending, which puts them on the stack for the opening step.
    const QString closes = ClosePass();
    CommitPending();
    QString opens;
    if (newParagraph_) {
        opens = OpenAllPending();
        newParagraph_ = false;
    } else {
        opens = OpenInsideWrapper();
    }
    CompactTags();
    // Breaks go between the end tags and the opening ones, so formatting that ended with a
    // paragraph closes before its break: "\b a\par\b0 b" gives "<b>a</b><br>b".
    out_ += closes + pendingBreaks_ + opens + text;
    pendingBreaks_.clear();
    atParagraphStart_ = false;
}

} // namespace

QString HexToEntity(const QString& hh)
{
    // Anything but two hex digits gives an empty text, and so do control codes below 0x20 other
    // than 0, which has an entry in the table.
    if (hh.size() != 2) return QString();
    const int hi = HexDigit(hh[0]);
    const int lo = HexDigit(hh[1]);
    if (hi < 0 || lo < 0) return QString();
    const int code = hi * 16 + lo;
    for (const NamedEscape& e : kNamedEscapes)
        if (e.code == code) return QString::fromUtf16(e.text);
    if (code < 0x20) return QString();
    const QString c = DecodeWindows1252(QByteArray(1, char(code)));
    // The code page's unassigned bytes decode to themselves.
    if (code >= 0x80 && code <= 0x9f && c.at(0).unicode() == code) return QString();
    // "41" becomes "&#65;" and "93" becomes "&#8220;", the Unicode value and not the byte.
    return NumericReference(c.at(0).unicode());
}

QString RtfToHtml(const QString& rtf, const QString& options)
{
    Converter converter(options);
    return converter.run(rtf);
}

} // namespace qv
