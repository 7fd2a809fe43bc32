// The rich-text reader: what each construct of a help text becomes in the
// document, written as a short string per case, and texts it refuses.

#include "platform/widgets/rtfreader.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace {

// Paragraphs joined by " ¶ "; inside each, fragments with their character
// format in brackets ("[b]", "[i]", "[u]", "[14]" for 14 points) and the
// paragraph's alignment first when it is not left ("(c)", "(r)", "(j)").
QString describe(const QTextDocument &document)
{
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString text;
        // Only the horizontal flags are tested, in this order, so a centred block reports "(c)"
        // whatever else is set. Left alignment or no alignment adds nothing.
        const Qt::Alignment align = block.blockFormat().alignment();
        if (align & Qt::AlignHCenter)
            text += QStringLiteral("(c)");
        else if (align & Qt::AlignRight)
            text += QStringLiteral("(r)");
        else if (align & Qt::AlignJustify)
            text += QStringLiteral("(j)");
        // Each fragment is a run with one character format, so a format change inside a paragraph
        // splits it. For example "a [b]bold c" is three fragments, the outer two unmarked.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            QStringList marks;
            // Only exactly Bold weight counts; any other weight leaves no "b" mark.
            if (f.fontWeight() == QFont::Bold)
                marks << QStringLiteral("b");
            if (f.fontItalic())
                marks << QStringLiteral("i");
            if (f.fontUnderline())
                marks << QStringLiteral("u");
            // The size shows only when the format carries an explicit point size, so text at the
            // document default stays unmarked. The value is in points, which is why "\fs28" below
            // shows as "14".
            if (f.hasProperty(QTextFormat::FontPointSize))
                marks << QString::number(f.fontPointSize());
            // Unformatted fragments get no brackets, which keeps plain expectations such as "First
            // ¶ Second" free of marks.
            if (!marks.isEmpty())
                text += QLatin1Char('[') + marks.join(QLatin1Char(',')) + QLatin1Char(']');
            text += fragment.text();
        }
        // An empty block still adds an empty entry, which is why two paragraph marks in a row give
        // "A ¶  ¶ B" with two spaces.
        paragraphs << text;
    }
    return paragraphs.join(QStringLiteral(" ¶ "));
}

} // namespace

// reads() compares accepted input against the describe() form. refusesDamagedText() checks that a
// refused text returns false and clears the document. readsFiles() goes through readFile().
class TestRtfReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");

        // A final \par closes the second paragraph without opening a third, so there are two
        // paragraphs, not three.
        QTest::newRow("plain paragraphs, the last mark opens none")
            << QByteArray("{\\rtf1\\ansi First\\par Second\\par\n}") << "First ¶ Second";
        QTest::newRow("empty paragraph kept between two")
            << QByteArray("{\\rtf1 A\\par\\par B}") << "A ¶  ¶ B";
        // \line is expected as U+2028 inside the same block, so no " ¶ " separator appears.
        QTest::newRow("line break stays in its paragraph")
            << QByteArray("{\\rtf1 A\\line B}") << QStringLiteral("A\u2028B");
        QTest::newRow("line ends in the source are not text")
            << QByteArray("{\\rtf1 one\r\ntwo}") << "onetwo";
        // The first space after a control word only ends it; the second space after \b0 is real
        // text, giving " c".
        QTest::newRow("bold on and off")
            << QByteArray("{\\rtf1 a \\b bold\\b0  c}") << "a [b]bold c";
        QTest::newRow("group ends the formatting it set")
            << QByteArray("{\\rtf1 a {\\i slanted} b}") << "a [i]slanted b";
        QTest::newRow("underline and ulnone")
            << QByteArray("{\\rtf1 {\\ul x}\\ul y\\ulnone z}") << "[u]xyz";
        // \fs counts half points, so 28 is 14 points. \plain drops both bold and the size, and the
        // second space before "body" remains as text.
        QTest::newRow("font size in half points, plain resets")
            << QByteArray("{\\rtf1 \\fs28\\b Title\\plain  body}") << "[b,14]Title body";
        QTest::newRow("Greek code page")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1253 \\'c5\\'f1\\'e3\\'ef \\'a2\\'f1\\'e8\\'f1\\'ef}")
            << QStringLiteral("Εργο Άρθρο");
        // The font's \fcharset, not the document's \ansicpg, decides how hex bytes in that font
        // are read, so \f0 and \f1 read their bytes differently.
        QTest::newRow("Greek font charset in a Western document")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset161 Tahoma;}"
                          "{\\f1\\fnil\\fcharset0 Arial;}}\\f0 \\'f3\\'f9\\'f3\\'f4\\'fc \\f1 caf\\'e9}")
            << QStringLiteral("σωστό café");
        QTest::newRow("Western bytes above 0x7f")
            << QByteArray("{\\rtf1\\ansi \\'80 \\'93x\\'94}") << QStringLiteral("€ “x”");
        QTest::newRow("unicode escape skips its fallback")
            << QByteArray("{\\rtf1 \\u913?\\u-3913?x}") << QStringLiteral("Α\uF0B7x");
        QTest::newRow("uc2 skips two fallback characters, hex ones included")
            << QByteArray("{\\rtf1\\uc2 \\u937\\'d9\\'d9!}") << QStringLiteral("Ω!");
        QTest::newRow("uc0 keeps what follows")
            << QByteArray("{\\rtf1\\uc0 \\u948 x}") << QStringLiteral("δx");
        QTest::newRow("escaped braces and backslash")
            << QByteArray("{\\rtf1 \\{a\\}\\\\b}") << "{a}\\b";
        // The font table, colour table, info and stylesheet groups add no text of their own, so
        // only "Text" remains.
        QTest::newRow("tables and document data are not shown")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0 Tahoma;}}{\\colortbl;\\red255\\green0\\blue0;}"
                          "{\\info{\\title Τίτλος}}{\\stylesheet{\\s0 Normal;}}Text}")
            << "Text";
        // A group opened by \* is dropped as a whole, including the braces nested inside it.
        QTest::newRow("ignorable destination skipped whole")
            << QByteArray("{\\rtf1 a{\\*\\generator Writer {nested} 1.0;}b}") << "ab";
        QTest::newRow("unknown control words pass")
            << QByteArray("{\\rtf1\\viewkind4\\lang1032 \\widowctrl x\\kerning12 y}") << "xy";
        QTest::newRow("alignment belongs to the paragraph it ends")
            << QByteArray("{\\rtf1\\pard\\qc Centre\\par\\pard Left\\par\\qr Right}") << "(c)Centre ¶ Left ¶ (r)Right";
        QTest::newRow("special characters")
            << QByteArray("{\\rtf1 \\bullet\\tab a\\endash b\\emdash c\\~d}")
            << QStringLiteral("•\ta–b—c\u00A0d");
        // The size 13 covers the 12 written characters plus the literal's own terminator, so the
        // array ends in two NUL bytes after the closing brace.
        QTest::newRow("text after the outer group is ignored")
            << QByteArray("{\\rtf1 x}\r\n\0", 13) << "x";
    }

    void reads()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        QTextDocument document;
        QVERIFY(RtfReader::read(rtf, document));
        QCOMPARE(describe(document), expected);
    }

    // Each row must be refused: text that is not rich text, no bytes at all, unclosed groups, a
    // bad or cut-off hex escape, and a minus sign with no digits.
    void refusesDamagedText_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("not rich text") << QByteArray("Plain text\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << QByteArray("{\\rtf1 Half {\\b a text");
        QTest::newRow("broken hex escape") << QByteArray("{\\rtf1 \\'zz}");
        QTest::newRow("hex escape at the end") << QByteArray("{\\rtf1 \\'4");
        QTest::newRow("sign without a number") << QByteArray("{\\rtf1 \\fs- x}");
    }

    // The document is left empty rather than half read, even when it held
    // text before.
    void refusesDamagedText()
    {
        QFETCH(QByteArray, rtf);
        QTextDocument document;
        // Filling the document first shows that a refused read empties it instead of keeping the
        // earlier text.
        document.setPlainText(QStringLiteral("earlier"));
        QVERIFY(!RtfReader::read(rtf, document));
        QVERIFY(document.isEmpty());
    }

    void readsFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QTextDocument document;
        // A missing file returns false and leaves the document empty.
        QVERIFY(!RtfReader::readFile(dir.filePath(QStringLiteral("missing.rtf")), document));
        QVERIFY(document.isEmpty());

        QFile file(dir.filePath(QStringLiteral("note.rtf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1\\ansi\\ansicpg1253 \\'d3\\'f7\\'e5\\'f4\\'e9\\'ea\\'dc\\par}");
        file.close();
        QVERIFY(RtfReader::readFile(file.fileName(), document));
        // The Greek code page applies to text read from a file as well, and the closing \par adds
        // no trailing empty line to the plain text.
        QCOMPARE(document.toPlainText(), QStringLiteral("Σχετικά"));
    }
};

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
