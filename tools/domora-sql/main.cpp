// domora-sql DBFILE ['STATEMENT'] [--param NAME=VALUE]... [--timeout SECONDS]
// Runs statements of the program's dialect on a database file, through the
// same translator and engine as the program. Without a statement it reads
// statements from standard input, separated by lines holding only ";;".
//
// A query prints a header line and its rows as tab-separated text: a null is
// an empty field, reals in full precision, dates as stored; tabs, line breaks
// and backslashes inside texts are written as \t, \n, \r and \\. A statement
// that changes data prints the number of rows it touched.

#include "platform/db/sqliteengine.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTextStream>

namespace {

int usage(QTextStream &err)
{
    err << "Χρήση: domora-sql ΑΡΧΕΙΟ ['ΕΝΤΟΛΗ'] [--param ΟΝΟΜΑ=ΤΙΜΗ]... [--timeout ΔΕΥΤΕΡΟΛΕΠΤΑ]\n"
           "  Χωρίς εντολή διαβάζει εντολές από την είσοδο, χωρισμένες με γραμμές που έχουν μόνο «;;».\n";
    return 2;
}

QString field(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QByteArray:
        return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
    default: {
        QString s = v.toString();
        s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        s.replace(QLatin1Char('\t'), QLatin1String("\\t"));
        s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        s.replace(QLatin1Char('\r'), QLatin1String("\\r"));
        return s;
    }
    }
}

QVariant parameterValue(const QString &text)
{
    bool ok = false;
    const qlonglong i = text.toLongLong(&ok);
    if (ok)
        return i;
    const double d = text.toDouble(&ok);
    if (ok)
        return d;
    return text;
}

bool isQuery(const QString &sql)
{
    const QString t = sql.trimmed();
    return t.startsWith(QLatin1Char('(')) || t.left(6).compare(QLatin1String("select"), Qt::CaseInsensitive) == 0;
}

void run(SqliteEngine &db, const QString &sql, const SqlParams &params, QTextStream &out)
{
    if (!isQuery(sql)) {
        out << db.execute(sql, params) << "\n";
        return;
    }
    const ResultSet rs = db.query(sql, params);
    QStringList header;
    for (const ResultColumn &c : rs.columns)
        header << field(c.name);
    out << header.join(QLatin1Char('\t')) << "\n";
    for (const auto &row : rs.rows) {
        QStringList cells;
        for (const QVariant &v : row)
            cells << field(v);
        out << cells.join(QLatin1Char('\t')) << "\n";
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList positional;
    SqlParams params;
    int timeout = 120;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--param") && i + 1 < args.size()) {
            const QString p = args.at(++i);
            const qsizetype eq = p.indexOf(QLatin1Char('='));
            if (eq <= 0) {
                err << "Η παράμετρος γράφεται ΟΝΟΜΑ=ΤΙΜΗ: " << p << "\n";
                return usage(err);
            }
            params.insert(p.left(eq), parameterValue(p.mid(eq + 1)));
        } else if (a == QLatin1String("--timeout") && i + 1 < args.size()) {
            bool ok = false;
            timeout = args.at(++i).toInt(&ok);
            if (!ok || timeout < 0)
                return usage(err);
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            usage(err);
            return 0;
        } else {
            positional << a;
        }
    }
    if (positional.isEmpty() || positional.size() > 2)
        return usage(err);

    SqliteEngine db;
    try {
        ConnectionValues values;
        values.dataSource = positional.at(0);
        values.timeoutSeconds = timeout;
        db.open(values);
        if (positional.size() == 2) {
            run(db, positional.at(1), params, out);
            return 0;
        }
        QTextStream in(stdin);
        QString statement;
        bool first = true;
        auto flush = [&]() {
            if (statement.trimmed().isEmpty())
                return;
            if (!first)
                out << "\n";
            first = false;
            run(db, statement, params, out);
            out.flush();
            statement.clear();
        };
        QString line;
        while (in.readLineInto(&line)) {
            if (line.trimmed() == QLatin1String(";;"))
                flush();
            else
                statement += line + QStringLiteral("\r\n");
        }
        flush();
    } catch (const DbError &e) {
        out.flush();
        err << e.message() << "\n";
        return 1;
    }
    return 0;
}
