/*
 * Finds the save table by splitting off at most five leading tokens of the statement. They must
 * read select, *, from, a plain name, then optionally where, order or a semicolon.
 */
#include "platform/dataset/savetable.h"

#include <QStringList>

namespace {

// Words of the statement's head: names (bracketed ones whole) and single
// punctuation characters; enough to recognise "select * from <table>".
QStringList headTokens(const QString &statement, int maxTokens)
{
    QStringList tokens;
    int i = 0;
    const int n = int(statement.size());
    while (i < n && tokens.size() < maxTokens) {
        const QChar c = statement.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'[') {
            const int end = int(statement.indexOf(u']', i));
            // A bracket that is never closed gives no tokens, so saveTableOf returns an empty
            // name.
            if (end < 0)
                return {};
            tokens.append(statement.mid(i, end - i + 1));
            i = end + 1;
        } else if (c.isLetterOrNumber() || c == u'_' || c == u'.') {
            int j = i;
            while (j < n && (statement.at(j).isLetterOrNumber() || statement.at(j) == u'_' || statement.at(j) == u'.'))
                ++j;
            tokens.append(statement.mid(i, j - i));
            i = j;
        } else {
            tokens.append(QString(c));
            ++i;
        }
    }
    return tokens;
}

bool is(const QString &token, const char *word) { return token.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; }

} // namespace

QString saveTableOf(const QString &statement)
{
    const QStringList t = headTokens(statement, 5);
    // For example, "select * from [Order Lines] where X = 1" gives select, *, from, [Order Lines],
    // where. "select a from T" fails here at the second token.
    if (t.size() < 4 || !is(t[0], "select") || t[1] != u"*" || !is(t[2], "from"))
        return QString();
    QString table = t[3];
    // A dotted name or an opening parenthesis (a subquery) is refused.
    if (table.contains(u'.') || table == u"(")
        return QString();
    // A statement ending at the table is accepted. "select * from T join U" has "join" as its
    // fifth token and gives an empty name.
    if (t.size() == 5 && !is(t[4], "where") && !is(t[4], "order") && t[4] != u";")
        return QString();
    // Strips the brackets: "[Order Lines]" becomes "Order Lines".
    if (table.startsWith(u'['))
        table = table.mid(1, table.size() - 2);
    return table;
}
