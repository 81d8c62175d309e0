/*
 * Finds how far a piece of non-element markup reaches from its "<", with one set of templates for
 * UTF-16 and byte text. markupAt() tells the kind by the opening characters and leaves the end to
 * closedBy() or, for declarations, to a scan that knows quotes and nesting. Blanking a whole text
 * repeats this from one "<" to the next.
 */
#include "xmlmarkup.h"

#include <algorithm>
#include <cstring>

namespace {

char16_t code(QChar c)
{
    return c.unicode();
}

// Through uchar, a byte such as 0xE9 becomes 0x00E9 even where char is signed, not 0xFFE9.
char16_t code(char c)
{
    return uchar(c);
}

template <typename View>
bool hasAt(View text, qsizetype at, const char* ascii)
{
    for (qsizetype i = 0; ascii[i]; ++i) {
        if (at + i >= text.size() || code(text[at + i]) != uchar(ascii[i]))
            return false;
    }
    return true;
}

// Where the first `close` at or after `from` starts; -1 when there is none.
template <typename View>
qsizetype find(View text, qsizetype from, const char* close)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (code(text[i]) == uchar(close[0]) && hasAt(text, i, close))
            return i;
    }
    return -1;
}

// Unclosed markup reaches to the end of the text. For "<!-- a -->" at 0 the data runs from 4 to 7
// and the end is 10.
template <typename View>
XmlMarkup closedBy(View text, XmlMarkup::Kind kind, qsizetype dataStart, const char* close)
{
    XmlMarkup markup;
    markup.kind = kind;
    markup.dataStart = dataStart;
    const qsizetype at = find(text, dataStart, close);
    markup.closed = at >= 0;
    markup.dataEnd = markup.closed ? at : text.size();
    markup.end = markup.closed ? at + qsizetype(std::strlen(close)) : text.size();
    return markup;
}

// A declaration ends at the first ">" outside quotes and outside its internal subset
// ("[...]"), whose own declarations and comments may hold any of these characters.
template <typename View>
XmlMarkup declaration(View text, qsizetype from)
{
    XmlMarkup markup;
    markup.kind = XmlMarkup::Declaration;
    markup.end = text.size();
    char16_t quote = 0;
    int subsetDepth = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        const char16_t c = code(text[i]);
        // Within quotes nothing but the same quote character counts, so a ">" or "[" there is
        // plain text.
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'[') {
            ++subsetDepth;
        } else if (c == u']') {
            subsetDepth = qMax(0, subsetDepth - 1);
        } else if (c == u'<' && hasAt(text, i, "<!--")) {
            // Comments are passed over whole: an apostrophe in one would otherwise open a quote.
            // An unclosed comment leaves the declaration unclosed too.
            const qsizetype close = find(text, i + 4, "-->");
            if (close < 0)
                break;
            // The last character of "-->"; the loop's increment then steps past it.
            i = close + 2;
        } else if (c == u'>' && subsetDepth == 0) {
            markup.end = i + 1;
            markup.closed = true;
            break;
        }
    }
    return markup;
}

template <typename View>
XmlMarkup markupAt(View text, qsizetype lessThan)
{
    if (lessThan + 1 >= text.size())
        return XmlMarkup();
    const char16_t next = code(text[lessThan + 1]);
    if (next == u'?')
        return closedBy(text, XmlMarkup::Instruction, lessThan + 2, "?>");
    if (next != u'!')
        return XmlMarkup();
    // Comments and CDATA sections also start with "<!", so they are tested before the general
    // declaration.
    if (hasAt(text, lessThan, "<!--"))
        return closedBy(text, XmlMarkup::Comment, lessThan + 4, "-->");
    if (hasAt(text, lessThan, "<![CDATA["))
        return closedBy(text, XmlMarkup::CData, lessThan + 9, "]]>");
    return declaration(text, lessThan + 2);
}

} // namespace

XmlMarkup xmlMarkupAt(QStringView text, qsizetype lessThan)
{
    return markupAt(text, lessThan);
}

XmlMarkup xmlMarkupAt(QByteArrayView text, qsizetype lessThan)
{
    return markupAt(text, lessThan);
}

QString xmlTextWithMarkupBlanked(const QString& text)
{
    QString blanked = text;
    qsizetype position = 0;
    while ((position = blanked.indexOf(QLatin1Char('<'), position)) >= 0) {
        // Looks in the unchanged text, whose positions match those of the blanked copy because
        // characters are replaced one for one: "a<!--b-->c" keeps its length, with 8 blanks
        // between a and c.
        const XmlMarkup markup = xmlMarkupAt(QStringView(text), position);
        if (markup.kind == XmlMarkup::None) {
            ++position;
            continue;
        }
        std::fill(blanked.begin() + position, blanked.begin() + markup.end, QLatin1Char(' '));
        position = markup.end;
    }
    return blanked;
}
