// The binary spreadsheet format (BIFF8): a workbook globals substream (fonts,
// cell formats, the sheet list and the shared string table) followed by one
// worksheet substream, stored as the "Workbook" stream of a compound file.

#include "platform/exportfmt/compoundfile.h"
#include "platform/exportfmt/exportfile.h"
#include "platform/exportfmt/exportwriters.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QtEndian>

#include <cstring>

namespace {

// BIFF record type numbers that Stream::record writes into each record header.
enum : quint16 {
    RecBof = 0x0809, RecEof = 0x000A, RecCodePage = 0x0042, RecWindow1 = 0x003D,
    RecDate1904 = 0x0022, RecFont = 0x0031, RecXf = 0x00E0, RecStyle = 0x0293,
    RecBoundSheet = 0x0085, RecSst = 0x00FC, RecContinue = 0x003C, RecExtSst = 0x00FF,
    RecDimensions = 0x0200, RecColInfo = 0x007D, RecLabelSst = 0x00FD, RecNumber = 0x0203,
    RecMergedCells = 0x00E5, RecWindow2 = 0x023E,
};

// Largest data part of one BIFF8 record. This limit is why the string table is split into CONTINUE
// records and merged ranges are chunked.
constexpr int MaxRecordData = 8224;
// Sheet limits of the format; writeXls refuses larger tables rather than cutting them.
constexpr int MaxRows = 65536;
constexpr int MaxColumns = 256;
// Longest text a cell may hold; cellContent cuts text to this length.
constexpr int MaxTextLength = 32767;

// Cell formats: built-in number formats, each with a normal and a bold font.
enum NumberFormat { General = 0, Decimal = 1, Date = 2, DateTime = 3, FormatCount = 4 };
// Indexed by NumberFormat: the built-in format number each cell XF refers to.
constexpr quint16 BuiltInFormatId[FormatCount] = { 0, 4, 14, 22 }; // General, #,##0.00, date, date-time
// XF records 0 to 14 are style records, so cell formats start at 15. The four normal formats come
// first, then the four bold ones, in NumberFormat order.
constexpr int FirstCellXf = 15;

// Maps a format and weight to its XF index in the order writeXls writes them, e.g. bold Date is 15
// + 4 + 2 = 21.
quint16 cellXf(NumberFormat format, bool bold)
{
    return quint16(FirstCellXf + (bold ? FormatCount : 0) + format);
}

// Little-endian byte builder for record bodies; each method appends and returns *this so fields
// can be chained.
class Bytes {
public:
    Bytes &u8(quint8 v) { m_data.append(char(v)); return *this; }
    Bytes &u16(quint16 v) { char b[2]; qToLittleEndian(v, b); m_data.append(b, 2); return *this; }
    Bytes &u32(quint32 v) { char b[4]; qToLittleEndian(v, b); m_data.append(b, 4); return *this; }
    // The double's bit pattern is copied through memcpy and stored little-endian, the IEEE 754
    // layout a NUMBER record holds.
    Bytes &f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        char b[8];
        qToLittleEndian(bits, b);
        m_data.append(b, 8);
        return *this;
    }
    Bytes &utf16(const QString &s)
    {
        for (QChar c : s)
            u16(c.unicode());
        return *this;
    }
    // A short string with a one-byte length, stored as UTF-16.
    Bytes &shortString(const QString &s) { return u8(quint8(s.size())).u8(1).utf16(s); }
    const QByteArray &data() const { return m_data; }
    qsizetype size() const { return m_data.size(); }

private:
    QByteArray m_data;
};

// A BIFF substream under construction. Each record is a 2-byte type and a 2-byte length followed
// by the data, so callers keep the data within MaxRecordData.
class Stream {
public:
    void record(quint16 type, const QByteArray &data)
    {
        Bytes header;
        header.u16(type).u16(quint16(data.size()));
        m_data.append(header.data()).append(data);
    }
    void record(quint16 type, const Bytes &data) { record(type, data.data()); }
    qsizetype pos() const { return m_data.size(); }
    // Overwrites four bytes already written; writeXls uses it to fill in the sheet offset once the
    // globals are complete.
    void patchU32(qsizetype at, quint32 v) { qToLittleEndian(v, m_data.data() + at); }
    const QByteArray &data() const { return m_data; }

private:
    QByteArray m_data;
};

// The shared string table: each distinct text once, cells refer to it by index.
class StringTable {
public:
    // m_total counts every call, repeats included, while only new texts get an index; both counts
    // go in the SST header.
    quint32 add(const QString &text)
    {
        ++m_total;
        auto it = m_index.constFind(text);
        if (it != m_index.cend())
            return *it;
        const quint32 index = quint32(m_strings.size());
        m_index.insert(text, index);
        m_strings.append(text);
        return index;
    }

    // SST record and as many CONTINUE records as the strings need; a string's
    // characters may run on into the next record, which then starts with the
    // string's option byte again. Then EXTSST, the index of every dsst-th string.
    void write(Stream &out) const
    {
        // One EXTSST entry for every dsst strings, at least 8. For example, 500 strings give
        // 500/128+1 = 4, raised to 8, and 2000 strings give 16.
        const int dsst = std::max<int>(8, int(m_strings.size()) / 128 + 1);
        Bytes ext;
        ext.u16(quint16(dsst));

        QByteArray current;
        bool first = true;
        auto appendU16 = [&current](quint16 v) { char b[2]; qToLittleEndian(v, b); current.append(b, 2); };
        auto appendU32 = [&current](quint32 v) { char b[4]; qToLittleEndian(v, b); current.append(b, 4); };
        // The first record emitted is the SST; every later one is a CONTINUE.
        auto flush = [&] {
            out.record(first ? RecSst : RecContinue, current);
            first = false;
            current.clear();
        };

        // SST header: the total number of references, then the number of distinct strings.
        appendU32(m_total);
        appendU32(quint32(m_strings.size()));
        for (int i = 0; i < m_strings.size(); ++i) {
            const QString &s = m_strings.at(i);
            // The length and option byte never split from the first character.
            if (current.size() + 3 + (s.isEmpty() ? 0 : 2) > MaxRecordData)
                flush();
            // out.pos() is where the next record will start. Adding the 4-byte header and the
            // buffered bytes gives the string's absolute position, which is valid in the workbook
            // stream because book comes first. The second field is the string's offset inside its
            // record.
            if (i % dsst == 0) {
                ext.u32(quint32(out.pos() + 4 + current.size()));
                ext.u16(quint16(4 + current.size()));
                ext.u16(0);
            }
            // Character count, then option byte 1, marking uncompressed UTF-16.
            appendU16(quint16(s.size()));
            current.append(char(1));
            qsizetype done = 0;
            while (done < s.size()) {
                // Room is counted in whole characters. The fit check before the string guarantees
                // at least one character fits here, so each pass makes progress.
                const qsizetype room = (MaxRecordData - current.size()) / 2;
                const qsizetype take = std::min(room, s.size() - done);
                for (qsizetype k = 0; k < take; ++k)
                    appendU16(s.at(done + k).unicode());
                done += take;
                if (done < s.size()) {
                    flush();
                    // A CONTINUE that carries the rest of a string starts with the string's option
                    // byte again.
                    current.append(char(1));
                }
            }
        }
        // Emits what is left, so a table with no strings still gets an SST holding only its 8-byte
        // header.
        flush();
        out.record(RecExtSst, ext);
    }

private:
    QHash<QString, quint32> m_index;
    QStringList m_strings;
    quint32 m_total = 0;
};

// Version 0x0600 marks BIFF8. writeXls passes kind 0x0005 for the workbook globals and 0x0010 for
// the worksheet.
void writeBof(Stream &out, quint16 kind)
{
    Bytes b;
    b.u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06);
    out.record(RecBof, b);
}

void writeFont(Stream &out, bool bold)
{
    Bytes b;
    b.u16(200)                    // 10 points, in twentieths
        .u16(0)                   // no italic, strike-out, ...
        .u16(0x7FFF)              // automatic colour
        .u16(bold ? 700 : 400)
        .u16(0).u8(0).u8(0)       // no super/subscript, underline, family
        .u8(0xA1)                 // Greek character set
        .u8(0)
        .shortString(QStringLiteral("Arial"));
    out.record(RecFont, b);
}

void writeXf(Stream &out, quint16 font, quint16 format, bool style)
{
    Bytes b;
    b.u16(font).u16(format)
        .u16(style ? 0xFFF5 : 0x0001)   // locked; a style has no parent, a cell's parent is style 0
        .u8(0x20)                       // general horizontal, bottom vertical alignment
        .u8(0).u8(0)
        .u8(style ? 0x00 : 0xF8)        // a cell format uses its own attributes
        .u32(0).u32(0)                  // no borders
        .u16(0x20C0);                   // automatic pattern colours
    out.record(RecXf, b);
}

// Sheet names may not contain brackets, colon, asterisk, question mark, slash or backslash, and
// are limited to 31 characters. For example, "Q1/Q2" becomes "Q1_Q2", and a blank title gets the
// default Greek name.
QString sheetName(const QString &title)
{
    QString name = title;
    static const QRegularExpression forbidden(QStringLiteral("[\\[\\]:*?/\\\\]"));
    name.replace(forbidden, QStringLiteral("_"));
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Φύλλο1") : name;
}

// Whole days since the epoch above, the day count a spreadsheet uses in the 1900 date system,
// which writeXls selects with DATE1904 = 0.
double serialDate(const QDate &date)
{
    static const QDate epoch(1899, 12, 30);
    return double(epoch.daysTo(date));
}

struct CellOut {
    bool isNumber = false;
    double number = 0;
    QString text;
    NumberFormat format = General;
};

// Chooses between a NUMBER cell and a text cell. Numbers, valid dates and valid date-times become
// numbers; anything else, a null value included, falls back to the shown text.
CellOut cellContent(const ExportCell &cell)
{
    CellOut c;
    const QVariant &v = cell.value;
    if (v.isValid() && !v.isNull()) {
        if (ExportFile::isNumeric(v)) {
            c.isNumber = true;
            c.number = v.toDouble();
            const bool fractional = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
            // Decimal only for floating values whose shown text contains the locale's decimal
            // point, e.g. 12.5 shown as "12,50" under a comma locale. Integers, and values shown
            // without a fraction, stay General.
            c.format = fractional && cell.text.contains(QLocale().decimalPoint()) ? Decimal : General;
            return c;
        }
        if (v.typeId() == QMetaType::QDate && v.toDate().isValid()) {
            c.isNumber = true;
            c.number = serialDate(v.toDate());
            c.format = Date;
            return c;
        }
        if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid()) {
            const QDateTime dt = v.toDateTime();
            c.isNumber = true;
            // The time is added as a fraction of a day, e.g. 18:00 adds 0.75. A time of exactly
            // midnight gets the date-only format.
            c.number = serialDate(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0;
            c.format = dt.time() == QTime(0, 0) ? Date : DateTime;
            return c;
        }
    }
    c.text = cell.text.left(MaxTextLength);
    return c;
}

} // namespace

bool ExportWriters::writeXls(const ExportTable &table, const QString &path, QString *error)
{
    // Widest extent over the declared columns and every row's cells, spans included; e.g. a cell
    // at index 2 spanning 4 makes 6 columns.
    const int columns = std::max<int>(table.columnCount(), [&] {
        int n = 0;
        for (const ExportRow &r : table.rows)
            for (int i = 0; i < r.cells.size(); ++i)
                n = std::max(n, i + std::max(1, r.cells.at(i).span));
        return n;
    }());
    // Checked before anything is built, so an oversized table writes no file at all.
    if (table.rows.size() > MaxRows || columns > MaxColumns) {
        if (error)
            *error = QStringLiteral("Το αρχείο Excel χωράει έως %1 γραμμές και %2 στήλες· "
                                    "ο πίνακας έχει %3 γραμμές και %4 στήλες.")
                         .arg(MaxRows).arg(MaxColumns).arg(table.rows.size()).arg(columns);
        return false;
    }

    // The sheet first, into its own buffer, so that the strings are known.
    StringTable strings;
    Stream sheet;
    writeBof(sheet, 0x0010);
    {
        Bytes dim;
        // First row 0 and last row plus one, then first column 0 and last column plus one.
        dim.u32(0).u32(quint32(table.rows.size())).u16(0).u16(quint16(columns)).u16(0);
        sheet.record(RecDimensions, dim);
    }
    for (int c = 0; c < table.columnCount(); ++c) {
        const int width = table.columns.at(c).width;
        // Columns of unknown width get no COLINFO record and keep the default width.
        if (width <= 0)
            continue;
        Bytes info;
        // Width is in 1/256 of a character taken as 7 px, plus 128, capped at 255 characters; e.g.
        // 70 px gives 2560 + 128 = 2688.
        info.u16(quint16(c)).u16(quint16(c))
            .u16(quint16(std::min(255 * 256, width * 256 / 7 + 128)))
            .u16(FirstCellXf).u16(0).u16(0);
        sheet.record(RecColInfo, info);
    }
    QList<std::array<quint16, 4>> merges;
    for (int r = 0; r < table.rows.size(); ++r) {
        const ExportRow &row = table.rows.at(r);
        // Captions, groups and footers are written bold; only data rows use the normal font.
        const bool bold = row.kind != ExportRowKind::Data;
        for (int col = 0; col < row.cells.size();) {
            const ExportCell &cell = row.cells.at(col);
            const int span = std::max(1, cell.span);
            // Only the range is recorded here. The cells under a span are skipped by col += span,
            // so only the top-left cell gets content.
            if (span > 1)
                merges.append({ quint16(r), quint16(r), quint16(col), quint16(col + span - 1) });
            const CellOut out = cellContent(cell);
            Bytes b;
            b.u16(quint16(r)).u16(quint16(col)).u16(cellXf(out.format, bold));
            if (out.isNumber) {
                b.f64(out.number);
                sheet.record(RecNumber, b);
            } else if (!out.text.isEmpty()) {
                b.u32(strings.add(out.text));
                sheet.record(RecLabelSst, b);
            }
            col += span;
        }
    }
    // At most 1024 ranges go in one MERGEDCELLS record: 2 + 1024 × 8 = 8194 bytes, within
    // MaxRecordData.
    for (qsizetype i = 0; i < merges.size(); i += 1024) {
        const qsizetype n = std::min<qsizetype>(1024, merges.size() - i);
        Bytes b;
        b.u16(quint16(n));
        for (qsizetype k = i; k < i + n; ++k)
            b.u16(merges[k][0]).u16(merges[k][1]).u16(merges[k][2]).u16(merges[k][3]);
        sheet.record(RecMergedCells, b);
    }
    {
        Bytes w;
        w.u16(0x06B6)              // grid lines, headers, zeros, outline, selected, shown
            .u16(0).u16(0)         // top row, left column
            .u32(64)               // automatic grid line colour
            .u16(0).u16(0).u32(0);
        sheet.record(RecWindow2, w);
    }
    sheet.record(RecEof, QByteArray());

    // Workbook globals.
    Stream book;
    writeBof(book, 0x0005);
    // Code page 1200 declares UTF-16 text, the form in which every string here is stored.
    book.record(RecCodePage, Bytes().u16(1200));
    book.record(RecWindow1, Bytes().u16(0).u16(0).u16(0x4000).u16(0x2000)
                                .u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258));
    // Selects the 1900 date system that serialDate counts in.
    book.record(RecDate1904, Bytes().u16(0));
    // Font index 4 does not exist in this format: fonts 0-3 are normal, 5 is bold.
    for (int i = 0; i < 4; ++i)
        writeFont(book, false);
    writeFont(book, true);
    // Fifteen style XFs, as FirstCellXf expects. Then come eight cell XFs in the order cellXf
    // computes, with the bold ones on font 5.
    for (int i = 0; i < FirstCellXf; ++i)
        writeXf(book, 0, 0, true);
    for (int bold = 0; bold < 2; ++bold)
        for (int f = 0; f < FormatCount; ++f)
            writeXf(book, bold ? 5 : 0, BuiltInFormatId[f], false);
    book.record(RecStyle, Bytes().u16(0x8000).u8(0).u8(0xFF)); // built-in "Normal" on XF 0
    Bytes boundSheet;
    boundSheet.u32(0).u8(0).u8(0).shortString(sheetName(table.title));
    // The BOUNDSHEET body starts with the sheet's stream offset. It is written as 0 and patched
    // once the globals' length is known; the +4 skips the record header.
    const qsizetype sheetOffsetAt = book.pos() + 4;
    book.record(RecBoundSheet, boundSheet);
    strings.write(book);
    book.record(RecEof, QByteArray());
    // The sheet is appended right after the globals, so the globals' final size is the sheet's
    // offset.
    book.patchU32(sheetOffsetAt, quint32(book.pos()));

    QByteArray workbook = book.data();
    workbook.append(sheet.data());
    // The workbook bytes become the stream named Workbook inside the compound file.
    return ExportFile::save(path, CompoundFile::build(QStringLiteral("Workbook"), workbook), error);
}
