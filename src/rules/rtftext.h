#pragma once
// The visible text of an RTF document, as a word processor shows it: markup, font and
// colour tables, style sheets, document information, hidden destinations and pictures
// are left out; escapes give their characters; paragraph and line ends give one "\n",
// tabs a "\t". Bytes are decoded in the code page of their font's character set, else the
// document's. Footnotes, headers, footers, comments and text boxes follow the body, each
// from a line of its own; the numbers and bullets drawn before list items are left out.
// A truncated or malformed document gives the text read up to the fault.
#include <QByteArray>
#include <QString>

// True when the bytes start an RTF document ("{\rtf").
bool isRtf(const QByteArray &bytes);

QString rtfText(const QByteArray &bytes);
