#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Markup of a stored file that is no element: comments, processing instructions (the
// "<?xml ...?>" declaration among them), declarations such as "<!DOCTYPE ...>" and CDATA
// sections, as a hand edit or another tool leaves them. Element names of stored files may
// hold blanks, so their readers are no XML parsers and find this markup themselves.
struct XmlMarkup
{
    enum Kind { None, Comment, Instruction, Declaration, CData };

    Kind kind = None;
    // Just past the markup's last character; the text's size when nothing closes it.
    qsizetype end = 0;
    bool closed = false;
    // The character data of a CDATA section.
    qsizetype dataStart = 0;
    qsizetype dataEnd = 0;
};

// The markup starting at the "<" at lessThan; kind None when that "<" starts a tag.
XmlMarkup xmlMarkupAt(QStringView text, qsizetype lessThan);
XmlMarkup xmlMarkupAt(QByteArrayView text, qsizetype lessThan);

// The text with every character of such markup replaced by a blank: a search over it
// finds only tags and texts, at their places in the text.
QString xmlTextWithMarkupBlanked(const QString& text);
