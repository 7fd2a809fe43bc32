#pragma once
// Reads rich text (RTF) into a QTextDocument, which Qt cannot do itself. It
// knows what short notes and help texts use: paragraphs and line breaks,
// alignment, indents and spacing, bold, italic and underline, font sizes,
// text in the code page of the document or of its fonts (Greek 1253, Western
// 1252) and \u escapes. Other control words are passed over, and groups that
// hold no text to show (font and colour tables, pictures, document data) are
// skipped.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace RtfReader {

// Replaces the document's content with the text. False, and the document
// left empty, when the text is not rich text or is damaged (unbalanced
// groups, a broken escape), so that a reader never shows half a text.
bool read(const QByteArray &rtf, QTextDocument &document);

// The same for a file; false, and the document empty, when it cannot be read.
bool readFile(const QString &path, QTextDocument &document);

} // namespace RtfReader
