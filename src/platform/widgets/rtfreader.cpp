/*
 * Turns RTF bytes into a QTextDocument with a one-pass parser. It keeps bold, italic, underline,
 * font size, alignment, indents and spacing, and drops style tables, pictures, headers and similar
 * groups. Parser::run() pushes the current GroupState at '{' and pops it at '}', so formatting set
 * inside a group ends with it. Text gathers in m_text and flush() writes it whenever the character
 * format changes or a group ends. paragraph() closes a block with the paragraph settings in force.
 * Bytes above 0x7F decode by the current font's character set, from the font table, or the
 * document's page.
 */
#include "platform/widgets/rtfreader.h"

#include <QFile>
#include <QHash>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QVector>

#include <cctype>
#include <limits>

namespace {

// Windows code page 1253 (Greek), bytes 0x80 to 0xFF; 0 where the page has
// no character.
const char16_t Greek1253[128] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0,      0x2030, 0,      0x2039, 0,      0,      0,      0,      // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0,      0x2122, 0,      0x203A, 0,      0,      0,      0,      // 98
    0x00A0, 0x0385, 0x0386, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0,      0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x2015, // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F, // B8
    0x0390, 0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397, // C0
    0x0398, 0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F, // C8
    0x03A0, 0x03A1, 0,      0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7, // D0
    0x03A8, 0x03A9, 0x03AA, 0x03AB, 0x03AC, 0x03AD, 0x03AE, 0x03AF, // D8
    0x03B0, 0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7, // E0
    0x03B8, 0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF, // E8
    0x03C0, 0x03C1, 0x03C2, 0x03C3, 0x03C4, 0x03C5, 0x03C6, 0x03C7, // F0
    0x03C8, 0x03C9, 0x03CA, 0x03CB, 0x03CC, 0x03CD, 0x03CE, 0,      // F8
};

// Windows code page 1252 (Western) where it differs from Latin-1: 0x80 to 0x9F.
const char16_t Western1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 98
};

// Under any page other than 1253, bytes from 0xA0 up are taken as their own code points, where
// 1252 agrees with Latin-1. A zero from either table becomes the replacement character.
QChar decodeByte(uchar byte, int codePage)
{
    if (byte < 0x80)
        return QChar(byte);
    char16_t c = 0;
    if (codePage == 1253)
        c = Greek1253[byte - 0x80];
    else if (byte < 0xA0)   // 1252, which \ansi names, for every other page
        c = Western1252[byte - 0x80];
    else
        c = byte;
    return c ? QChar(c) : QChar(QChar::ReplacementCharacter);
}

// The code page a font's character set stands for; the document's own for
// the default set and for sets this reader does not know.
int codePageOfCharset(int charset, int documentCodePage)
{
    switch (charset) {
    case 0: return 1252;     // ANSI
    case 161: return 1253;   // Greek
    default: return documentCodePage;
    }
}

// Groups whose content is never shown.
bool isHiddenDestination(const QByteArray &word)
{
    // Control words are matched whole, so each variant such as "headerl" needs its own entry.
    static const QList<QByteArray> hidden = {
        "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf",
        "footer", "footerl", "footerr", "footerf", "footnote", "fldinst", "listtable", "listoverridetable",
        "pn", "rsidtbl", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",
        "generator", "revtbl", "filetbl", "pgdsctbl", "bkmkstart", "bkmkend", "nonshppict", "shp",
    };
    return hidden.contains(word);
}

// Text sends characters to the document. FontTable reads only \f and \fcharset. Hidden skips
// everything, and nested groups inherit it when their state is pushed.
enum class Destination { Text, FontTable, Hidden };

struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double pointSize = 0;   // 0: the document's own font size
    // -1 means no font is selected, so codePage() finds no charset and uses the document's page.
    int font = -1;
};

struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;     // twips
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
};

struct GroupState {
    Destination destination = Destination::Text;
    CharState chars;
    ParagraphState paragraph;
    int fallbackLength = 1;   // \uc: characters that follow a \u for readers without Unicode
};

class Parser {
public:
    // Only a reference to the bytes is kept, so they must outlive the parser, as they do inside
    // read().
    Parser(const QByteArray &in, QTextDocument &document) : m_in(in), m_cursor(&document) {}

    bool run()
    {
        // Leading whitespace is allowed, but the first non-space bytes must be "{\rtf" or the read
        // fails.
        int start = 0;
        while (start < m_in.size() && isspace(uchar(m_in.at(start))))
            ++start;
        if (!m_in.mid(start).startsWith("{\\rtf"))
            return false;
        m_pos = start;
        while (m_pos < m_in.size()) {
            const char c = m_in.at(m_pos++);
            switch (c) {
            case '{':
                // Text is flushed before the state changes, so it is written in the format of the
                // group it appeared in.
                flush();
                m_fallback = 0;
                // The depth bound keeps the saved-state stack from growing without limit; deeper
                // nesting fails the whole read.
                if (m_stack.size() >= MaxDepth)
                    return false;
                m_stack.push_back(m_state);
                break;
            case '}':
                flush();
                m_fallback = 0;
                if (m_stack.isEmpty())
                    return false;
                // A stack of one saved state means this brace closes the outer "{\rtf" group.
                if (m_stack.size() == 1)
                    return finish();   // whatever follows the outer group is not part of it
                m_state = m_stack.takeLast();
                break;
            case '\\':
                if (!escape())
                    return false;
                break;
            case '\r':
            // Raw line ends are not text in RTF; only \par or an escaped line end starts a
            // paragraph.
            case '\n':
                break;
            default:
                if (m_stack.isEmpty())
                    return false;   // text outside every group
                if (m_fallback > 0)
                    --m_fallback;
                else
                    addChar(decodeByte(uchar(c), codePage()));
                break;
            }
        }
        return false;   // a group left open: the text was cut short
    }

private:
    static constexpr int MaxDepth = 1000;

    bool escape()
    {
        if (m_pos >= m_in.size())
            return false;
        const char c = m_in.at(m_pos);
        // A letter after the backslash starts a control word; any other character is a
        // one-character control symbol.
        if (isalpha(uchar(c)))
            return controlWord();
        ++m_pos;
        if (c == '\'') {
            // A hex escape needs two hex digits, or the read fails. Example: \'e1 gives byte 0xE1,
            // which decodeByte() maps through the current font's page.
            if (m_pos + 2 > m_in.size() || !isxdigit(uchar(m_in.at(m_pos))) || !isxdigit(uchar(m_in.at(m_pos + 1))))
                return false;
            const uchar byte = uchar(m_in.mid(m_pos, 2).toUInt(nullptr, 16));
            m_pos += 2;
            // A hex escape counts as one fallback character, like a plain byte.
            if (m_fallback > 0)
                --m_fallback;
            else
                addChar(decodeByte(byte, codePage()));
            return true;
        }
        if (m_fallback > 0) {
            --m_fallback;
            return true;
        }
        switch (c) {
        case '\\': case '{': case '}': addChar(QChar(QLatin1Char(c))); break;
        case '~': addChar(QChar(0x00A0)); break;
        case '_': addChar(QChar(0x2011)); break;
        // \* marks a destination that may be unknown. In text it hides the rest of the group;
        // inside the font table it is ignored, so the table keeps being read.
        case '*': if (m_state.destination == Destination::Text) m_state.destination = Destination::Hidden; break;
        // A backslash before a raw line end works like \par.
        case '\r': case '\n': paragraph(); break;
        default: break;   // optional hyphens, index marks and the like
        }
        return true;
    }

    bool controlWord()
    {
        const int start = m_pos;
        // A control word takes at most 32 letters; any letters past that are read as ordinary
        // text.
        while (m_pos < m_in.size() && isalpha(uchar(m_in.at(m_pos))) && m_pos - start < 32)
            ++m_pos;
        const QByteArray word = m_in.mid(start, m_pos - start);
        bool hasParameter = false;
        qint64 parameter = 0;
        bool negative = false;
        if (m_pos < m_in.size() && m_in.at(m_pos) == '-') {
            negative = true;
            ++m_pos;
        }
        const int digits = m_pos;
        // At most ten digits are read, which always fits in qint64; any further digits are read as
        // text.
        while (m_pos < m_in.size() && isdigit(uchar(m_in.at(m_pos))) && m_pos - digits < 10) {
            parameter = parameter * 10 + (m_in.at(m_pos) - '0');
            ++m_pos;
        }
        hasParameter = m_pos > digits;
        if (negative && !hasParameter)
            return false;
        if (negative)
            parameter = -parameter;
        parameter = qBound(qint64(std::numeric_limits<int>::min()), parameter, qint64(std::numeric_limits<int>::max()));
        // One space after a control word is its delimiter and is consumed; a second space is text.
        if (m_pos < m_in.size() && m_in.at(m_pos) == ' ')
            ++m_pos;

        if (word == "bin") {   // raw bytes follow, whatever they are
            // The skip is clamped to the bytes left, and to zero for a negative count. It happens
            // before the fallback check, so binary bytes never count as fallback characters.
            m_pos += int(qBound(qint64(0), parameter, qint64(m_in.size() - m_pos)));
            return true;
        }
        // A control word standing as a fallback character is consumed without effect.
        if (m_fallback > 0) {
            --m_fallback;
            return true;
        }
        apply(word, hasParameter, int(parameter));
        return true;
    }

    void apply(const QByteArray &word, bool hasParameter, int parameter)
    {
        // A word without a parameter, or with any nonzero one, turns a toggle on, so "\b0" turns
        // bold off.
        const bool on = !hasParameter || parameter != 0;
        // Nothing is applied inside a hidden group, not even "fonttbl", so nothing inside can make
        // the group visible again.
        if (m_state.destination == Destination::Hidden)
            return;
        if (word == "fonttbl") {
            m_state.destination = Destination::FontTable;
            return;
        }
        if (isHiddenDestination(word)) {
            m_state.destination = Destination::Hidden;
            return;
        }
        // \f names the entry that the next \fcharset belongs to. Example: "{\f1\fcharset161 ...}"
        // maps font 1 to charset 161, so text in \f1 decodes with page 1253.
        if (m_state.destination == Destination::FontTable) {
            if (word == "f")
                m_fontInTable = parameter;
            else if (word == "fcharset")
                m_charsetOfFont.insert(m_fontInTable, parameter);
            return;
        }

        // Document.
        if (word == "ansi") m_codePage = 1252;
        else if (word == "ansicpg") m_codePage = parameter;
        else if (word == "deff") { m_defaultFont = parameter; m_state.chars.font = parameter; }
        // Characters.
        else if (word == "plain") { flush(); m_state.chars = CharState{}; m_state.chars.font = m_defaultFont; }
        else if (word == "b") { flush(); m_state.chars.bold = on; }
        else if (word == "i") { flush(); m_state.chars.italic = on; }
        else if (word == "ul") { flush(); m_state.chars.underline = on; }
        else if (word == "ulnone") { flush(); m_state.chars.underline = false; }
        else if (word == "fs") { flush(); m_state.chars.pointSize = hasParameter && parameter > 0 ? parameter / 2.0 : 0; }
        else if (word == "f") m_state.chars.font = parameter;
        else if (word == "uc") m_state.fallbackLength = qMax(0, parameter);
        else if (word == "u") {
            addChar(QChar(char16_t(parameter < 0 ? parameter + 65536 : parameter)));
            m_fallback = m_state.fallbackLength;
        }
        // Paragraphs.
        else if (word == "par" || word == "row") paragraph();
        else if (word == "line") addChar(QChar(QChar::LineSeparator));
        else if (word == "tab" || word == "cell") addChar(QLatin1Char('\t'));
        else if (word == "pard") m_state.paragraph = ParagraphState{};
        else if (word == "ql") m_state.paragraph.alignment = Qt::AlignLeft;
        else if (word == "qr") m_state.paragraph.alignment = Qt::AlignRight;
        else if (word == "qc") m_state.paragraph.alignment = Qt::AlignHCenter;
        else if (word == "qj") m_state.paragraph.alignment = Qt::AlignJustify;
        else if (word == "li") m_state.paragraph.leftIndent = parameter;
        else if (word == "fi") m_state.paragraph.firstIndent = parameter;
        else if (word == "sb") m_state.paragraph.spaceBefore = parameter;
        else if (word == "sa") m_state.paragraph.spaceAfter = parameter;
        // Special characters.
        else if (word == "bullet") addChar(QChar(0x2022));
        else if (word == "endash") addChar(QChar(0x2013));
        else if (word == "emdash") addChar(QChar(0x2014));
        else if (word == "lquote") addChar(QChar(0x2018));
        else if (word == "rquote") addChar(QChar(0x2019));
        else if (word == "ldblquote") addChar(QChar(0x201C));
        else if (word == "rdblquote") addChar(QChar(0x201D));
        else if (word == "enspace" || word == "emspace") addChar(QLatin1Char(' '));
        // Anything else changes nothing this reader shows.
    }

    int codePage() const
    {
        // A font that never got a \fcharset, or no font at all, uses the document's page.
        const auto charset = m_charsetOfFont.constFind(m_state.chars.font);
        return charset == m_charsetOfFont.cend() ? m_codePage : codePageOfCharset(*charset, m_codePage);
    }

    void addChar(QChar c)
    {
        // Characters in the font table or in hidden groups are dropped here, which keeps font
        // names and hidden content out of the text.
        if (m_state.destination == Destination::Text)
            m_text += c;
    }

    // Writes the text gathered so far in the characters' format in force.
    void flush()
    {
        if (m_text.isEmpty())
            return;
        // The format is built fresh each time and never sets a font family, so text uses the
        // document's default font. A size of 0 also leaves the default size.
        QTextCharFormat format;
        format.setFontWeight(m_state.chars.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(m_state.chars.italic);
        format.setFontUnderline(m_state.chars.underline);
        if (m_state.chars.pointSize > 0)
            format.setFontPointSize(m_state.chars.pointSize);
        m_cursor.insertText(m_text, format);
        m_text.clear();
    }

    // A paragraph takes the paragraph settings in force where it ends.
    void applyParagraphFormat()
    {
        // Twips are 1/1440 inch, so at 96 pixels per inch a 720-twip indent becomes 48 pixels.
        static constexpr double PixelsPerTwip = 96.0 / 1440.0;
        const ParagraphState &p = m_state.paragraph;
        QTextBlockFormat format;
        format.setAlignment(p.alignment);
        format.setLeftMargin(p.leftIndent * PixelsPerTwip);
        format.setTextIndent(p.firstIndent * PixelsPerTwip);
        format.setTopMargin(p.spaceBefore * PixelsPerTwip);
        format.setBottomMargin(p.spaceAfter * PixelsPerTwip);
        // A hanging first line (a bullet, a number) reaches the text's
        // indent with its tab, as word processors lay it out.
        if (p.firstIndent < 0 && p.leftIndent > 0)
            format.setTabPositions({QTextOption::Tab(p.leftIndent * PixelsPerTwip, QTextOption::LeftTab)});
        // The format goes to the block the cursor is in, which is the paragraph being closed.
        m_cursor.setBlockFormat(format);
    }

    void paragraph()
    {
        // A \par inside the font table or a hidden group starts no paragraph.
        if (m_state.destination != Destination::Text)
            return;
        flush();
        applyParagraphFormat();
        // The new block gets its format later, when it ends or in finish().
        m_cursor.insertBlock();
        m_endsWithParagraph = true;
    }

    bool finish()
    {
        // finish() runs at the outer group's closing brace with that group's state still in force,
        // so the last text is written in its format.
        flush();
        // The mark that ends the last paragraph opens no new one.
        if (m_endsWithParagraph && m_cursor.block().text().isEmpty() && m_cursor.blockNumber() > 0)
            m_cursor.deletePreviousChar();
        else
            applyParagraphFormat();
        return true;
    }

    const QByteArray &m_in;
    int m_pos = 0;
    QTextCursor m_cursor;
    // There is one saved state per open group. The first entry is never popped, because the brace
    // that would pop it calls finish() instead.
    QVector<GroupState> m_stack;
    GroupState m_state;
    QString m_text;
    int m_fallback = 0;            // fallback characters of a \u still to pass over
    // 1252 is used until \ansicpg sets another page.
    int m_codePage = 1252;
    int m_defaultFont = -1;
    // The font-table entry that the next \fcharset applies to.
    int m_fontInTable = -1;
    QHash<int, int> m_charsetOfFont;
    bool m_endsWithParagraph = false;
};

} // namespace

namespace RtfReader {

bool read(const QByteArray &rtf, QTextDocument &document)
{
    // The document is cleared first, so earlier content never mixes with the new text.
    document.clear();
    Parser parser(rtf, document);
    // Only a text that reached the end of its outer group counts.
    if (parser.run())
        return true;
    // A failed parse may already have written part of the text; clearing leaves an empty document
    // instead.
    document.clear();
    return false;
}

bool readFile(const QString &path, QTextDocument &document)
{
    QFile file(path);
    // A file that cannot be opened also leaves the document empty, as a failed parse does.
    if (!file.open(QIODevice::ReadOnly)) {
        document.clear();
        return false;
    }
    // The whole file is read into memory before parsing.
    return read(file.readAll(), document);
}

} // namespace RtfReader
