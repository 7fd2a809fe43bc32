#include "platform/db/jetsql.h"

#include "platform/db/engine.h"
#include "platform/db/sqlitefunctions.h"

#include <QDate>
#include <QSet>
#include <QTime>

struct JetSql::Token {
    enum Kind { Word, Bracketed, String, DqString, DateLit, Number, Param, Op, Comma, Dot, LParen, RParen, Semicolon };
    Kind kind = Op;
    QString text; // as written (brackets and quotes included), or the value of a string
    QString lead; // the blank space before the token
};

// A token, or a parenthesised group of nodes.
struct JetSql::Node {
    Token tok;
    bool group = false;
    QList<Node> children;
    QString closeLead; // blank space before the closing parenthesis

    bool isWord(const char *w) const
    {
        return !group && tok.kind == Token::Word && tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isOp(const char *op) const { return !group && tok.kind == Token::Op && tok.text == QLatin1String(op); }
    bool is(Token::Kind k) const { return !group && tok.kind == k; }
    bool isName() const { return !group && (tok.kind == Token::Word || tok.kind == Token::Bracketed); }
    QString name() const
    {
        return tok.kind == Token::Bracketed ? tok.text.mid(1, tok.text.size() - 2) : tok.text;
    }
};

using Token = JetSql::Token;
using Node = JetSql::Node;
using Nodes = QList<JetSql::Node>;

void SchemaCatalogue::add(const QString &name)
{
    if (!name.isEmpty())
        m_names.insert(name.toCaseFolded(), name);
}

QString SchemaCatalogue::canonical(const QString &name) const
{
    return m_names.value(name.toCaseFolded(), name);
}

namespace {

[[noreturn]] void unreadable(const QString &what, const QString &sql)
{
    throw DbError(DbError::Kind::Statement, QStringLiteral("Η εντολή SQL δεν διαβάζεται: %1.").arg(what), sql);
}

Node leaf(Token::Kind kind, const QString &text, const QString &lead = QStringLiteral(" "))
{
    Node n;
    n.tok.kind = kind;
    n.tok.text = text;
    n.tok.lead = lead;
    return n;
}

Node groupOf(const Nodes &children, const QString &lead = QStringLiteral(" "))
{
    Node n;
    n.group = true;
    n.tok.lead = lead;
    n.children = children;
    return n;
}

QString quoted(const QString &value)
{
    QString s = value;
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

bool hasNonAscii(const QString &s)
{
    for (QChar c : s) {
        if (c.unicode() >= 0x80)
            return true;
    }
    return false;
}

QList<Token> tokenize(const QString &sql)
{
    QList<Token> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    QString lead;
    auto push = [&](Token::Kind kind, const QString &text) {
        Token t;
        t.kind = kind;
        t.text = text;
        t.lead = lead;
        lead.clear();
        tokens.append(t);
    };
    // A quoted run ending in `close`, with the closing character doubled inside.
    auto quotedRun = [&](QChar close, qsizetype from, QString *value) -> qsizetype {
        qsizetype j = from + 1;
        value->clear();
        while (j < n) {
            if (sql.at(j) == close) {
                if (j + 1 < n && sql.at(j + 1) == close) {
                    value->append(close);
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            value->append(sql.at(j++));
        }
        return -1;
    };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            lead.append(c);
            ++i;
            continue;
        }
        QString value;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = quotedRun(c, i, &value);
            if (end < 0)
                unreadable(QStringLiteral("ένα κείμενο σε εισαγωγικά δεν κλείνει"), sql);
            push(c == QLatin1Char('\'') ? Token::String : Token::DqString, value);
            i = end;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('`');
            const qsizetype end = sql.indexOf(close, i + 1);
            if (end < 0)
                unreadable(QStringLiteral("ένα όνομα σε αγκύλες δεν κλείνει"), sql);
            push(Token::Bracketed, QLatin1Char('[') + sql.mid(i + 1, end - i - 1) + QLatin1Char(']'));
            i = end + 1;
        } else if (c == QLatin1Char('#')) {
            const qsizetype end = sql.indexOf(QLatin1Char('#'), i + 1);
            if (end < 0)
                unreadable(QStringLiteral("μια ημερομηνία #...# δεν κλείνει"), sql);
            push(Token::DateLit, sql.mid(i + 1, end - i - 1));
            i = end + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql.at(i + 1).isDigit())) {
            qsizetype j = i;
            while (j < n && (sql.at(j).isDigit() || sql.at(j) == QLatin1Char('.')))
                ++j;
            if (j < n && (sql.at(j) == QLatin1Char('e') || sql.at(j) == QLatin1Char('E'))) {
                qsizetype k = j + 1;
                if (k < n && (sql.at(k) == QLatin1Char('+') || sql.at(k) == QLatin1Char('-')))
                    ++k;
                if (k < n && sql.at(k).isDigit()) {
                    j = k;
                    while (j < n && sql.at(j).isDigit())
                        ++j;
                }
            }
            push(Token::Number, sql.mid(i, j - i));
            i = j;
        } else if (isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isWordChar(sql.at(j)))
                ++j;
            push(Token::Word, sql.mid(i, j - i));
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && isWordStart(sql.at(i + 1))) {
            qsizetype j = i + 1;
            while (j < n && isWordChar(sql.at(j)))
                ++j;
            push(Token::Param, sql.mid(i, j - i));
            i = j;
        } else if (c == QLatin1Char('(')) {
            push(Token::LParen, QStringLiteral("("));
            ++i;
        } else if (c == QLatin1Char(')')) {
            push(Token::RParen, QStringLiteral(")"));
            ++i;
        } else if (c == QLatin1Char(',')) {
            push(Token::Comma, QStringLiteral(","));
            ++i;
        } else if (c == QLatin1Char('.')) {
            push(Token::Dot, QStringLiteral("."));
            ++i;
        } else if (c == QLatin1Char(';')) {
            push(Token::Semicolon, QStringLiteral(";"));
            ++i;
        } else {
            static const char *const pairs[] = {"<>", "<=", ">=", "!=", "==", "||"};
            QString op(c);
            for (const char *p : pairs) {
                if (sql.mid(i, 2) == QLatin1String(p)) {
                    op = QLatin1String(p);
                    break;
                }
            }
            push(Token::Op, op);
            i += op.size();
        }
    }
    return tokens;
}

// #MM/DD/YYYY# (with an optional time) as the ISO text the dates are stored in.
QString isoFromDateLiteral(const QString &literal, const QString &sql)
{
    const QString text = literal.trimmed();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QString datePart = blank < 0 ? text : text.left(blank);
    const QString timePart = blank < 0 ? QString() : text.mid(blank + 1).trimmed();
    const QStringList parts = datePart.split(QLatin1Char('/'));
    QDate date;
    if (parts.size() == 3) {
        bool ok1 = false, ok2 = false, ok3 = false;
        const int month = parts[0].toInt(&ok1), day = parts[1].toInt(&ok2), year = parts[2].toInt(&ok3);
        if (ok1 && ok2 && ok3 && parts[2].size() == 4)
            date = QDate(year, month, day);
    }
    if (!date.isValid())
        throw DbError(DbError::Kind::Statement,
                      QStringLiteral("Μη έγκυρη ημερομηνία «#%1#» στην εντολή SQL.").arg(literal), sql);
    if (timePart.isEmpty())
        return date.toString(Qt::ISODate);
    QTime time = QTime::fromString(timePart, QStringLiteral("H:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(timePart, QStringLiteral("H:mm"));
    if (!time.isValid())
        throw DbError(DbError::Kind::Statement,
                      QStringLiteral("Μη έγκυρη ώρα «#%1#» στην εντολή SQL.").arg(literal), sql);
    if (time == QTime(0, 0))
        return date.toString(Qt::ISODate);
    return date.toString(Qt::ISODate) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

bool isComparison(const Node &n)
{
    static const QSet<QString> comparisons = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                              QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">="),
                                              QStringLiteral("!="), QStringLiteral("==")};
    return !n.group && n.tok.kind == Token::Op && comparisons.contains(n.tok.text);
}

// Where an operand of '&' begins or ends: a comma, a comparison, or a keyword.
bool isOperandBoundary(const Node &n)
{
    if (n.group)
        return false;
    if (n.tok.kind == Token::Comma || n.tok.kind == Token::Semicolon)
        return true;
    if (n.tok.kind == Token::Op)
        return isComparison(n);
    if (n.tok.kind == Token::Word) {
        static const QSet<QString> keywords = {
            QStringLiteral("select"), QStringLiteral("from"), QStringLiteral("where"), QStringLiteral("and"),
            QStringLiteral("or"), QStringLiteral("not"), QStringLiteral("as"), QStringLiteral("on"),
            QStringLiteral("when"), QStringLiteral("then"), QStringLiteral("else"), QStringLiteral("end"),
            QStringLiteral("case"), QStringLiteral("like"), QStringLiteral("between"), QStringLiteral("is"),
            QStringLiteral("in"), QStringLiteral("having"), QStringLiteral("by"), QStringLiteral("group"),
            QStringLiteral("order"), QStringLiteral("distinct"), QStringLiteral("top"), QStringLiteral("set"),
            QStringLiteral("values"), QStringLiteral("union"), QStringLiteral("all"), QStringLiteral("join"),
            QStringLiteral("inner"), QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("outer"),
            QStringLiteral("into"), QStringLiteral("asc"), QStringLiteral("desc"), QStringLiteral("limit")};
        return keywords.contains(n.tok.text.toLower());
    }
    return false;
}

int findTopLevelWord(const Nodes &seq, const char *word, int from = 0)
{
    for (int i = from; i < seq.size(); ++i) {
        if (seq.at(i).isWord(word))
            return i;
    }
    return -1;
}

int findOrderBy(const Nodes &seq)
{
    for (int i = 0; i + 1 < seq.size(); ++i) {
        if (seq.at(i).isWord("order") && seq.at(i + 1).isWord("by"))
            return i;
    }
    return -1;
}

// A plain column reference: name, table.name, *, table.*
bool isColumnReference(const Nodes &expr)
{
    auto nameOrStar = [](const Node &n) { return n.isName() || n.isOp("*"); };
    if (expr.size() == 1)
        return nameOrStar(expr.at(0));
    return expr.size() == 3 && expr.at(0).isName() && expr.at(1).is(Token::Dot) && nameOrStar(expr.at(2));
}

void replaceAliasReferences(Nodes &seq, const QHash<QString, Nodes> &aliases)
{
    if (!seq.isEmpty() && seq.first().isWord("select"))
        return; // a sub-select has a select list of its own
    for (int i = 0; i < seq.size(); ++i) {
        Node &n = seq[i];
        if (n.group) {
            replaceAliasReferences(n.children, aliases);
            continue;
        }
        if (!n.isName())
            continue;
        const bool qualified = (i > 0 && seq.at(i - 1).is(Token::Dot))
            || (i + 1 < seq.size() && seq.at(i + 1).is(Token::Dot));
        const bool call = i + 1 < seq.size() && seq.at(i + 1).group && n.tok.kind == Token::Word;
        if (qualified || call)
            continue;
        const auto it = aliases.constFind(n.name().toCaseFolded());
        if (it == aliases.constEnd())
            continue;
        const Nodes &expr = it.value();
        if (expr.size() == 1 && expr.first().isName()
            && expr.first().name().compare(n.name(), Qt::CaseInsensitive) == 0)
            continue; // "x AS x": the name is the column itself
        Node replaced = groupOf(expr, n.tok.lead);
        if (!replaced.children.isEmpty())
            replaced.children.first().tok.lead.clear();
        n = replaced;
    }
}

// The select list split at its commas; the commas are not kept.
QList<Nodes> splitItems(const Nodes &list)
{
    QList<Nodes> items;
    Nodes current;
    for (const Node &n : list) {
        if (n.is(Token::Comma)) {
            items.append(current);
            current.clear();
        } else {
            current.append(n);
        }
    }
    if (!current.isEmpty() || !items.isEmpty())
        items.append(current);
    return items;
}

Nodes joinItems(const QList<Nodes> &items)
{
    Nodes out;
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0)
            out.append(leaf(Token::Comma, QStringLiteral(","), QString()));
        out.append(items.at(i));
    }
    return out;
}

int aliasPosition(const Nodes &item)
{
    const int n = int(item.size());
    if (n >= 3 && item.at(n - 2).isWord("as") && (item.at(n - 1).isName() || item.at(n - 1).is(Token::String)))
        return n - 2;
    return -1;
}

} // namespace

QString JetSql::translate(const QString &jetSql) const
{
    try {
        Nodes seq = parse(jetSql);
        // A statement may end with ";" (and blank lines).
        while (!seq.isEmpty() && seq.last().is(Token::Semicolon))
            seq.removeLast();
        rewriteSequence(seq);
        return emit(seq).trimmed();
    } catch (const DbError &e) {
        throw DbError(e.kind(), e.message(), jetSql);
    }
}

JetSql::Nodes JetSql::parse(const QString &sql) const
{
    const QList<Token> tokens = tokenize(sql);
    QList<Nodes> stack;
    QList<Token> openers;
    stack.append(Nodes());
    for (const Token &t : tokens) {
        if (t.kind == Token::LParen) {
            if (openers.size() >= MaxDepth)
                throw DbError(DbError::Kind::Statement,
                              QStringLiteral("Η εντολή SQL έχει περισσότερα από %1 επίπεδα παρενθέσεων και δεν εκτελείται.")
                                  .arg(MaxDepth),
                              sql);
            openers.append(t);
            stack.append(Nodes());
        } else if (t.kind == Token::RParen) {
            if (openers.isEmpty())
                unreadable(QStringLiteral("μια παρένθεση κλείνει χωρίς να έχει ανοίξει"), sql);
            Node g;
            g.group = true;
            g.tok = openers.takeLast();
            g.children = stack.takeLast();
            g.closeLead = t.lead;
            stack.last().append(g);
        } else {
            Node n;
            n.tok = t;
            stack.last().append(n);
        }
    }
    if (!openers.isEmpty())
        unreadable(QStringLiteral("μια παρένθεση ανοίγει χωρίς να κλείνει"), sql);
    return stack.first();
}

void JetSql::rewriteSequence(Nodes &seq) const
{
    for (Node &n : seq) {
        if (n.group)
            rewriteSequence(n.children);
    }
    for (int i = 0; i < seq.size(); ++i)
        rewriteLeaf(seq, i);
    rewriteDivision(seq);
    rewriteArithmetic(seq);
    rewriteConcatenation(seq);
    rewriteComparisons(seq);
    if (seq.isEmpty())
        return;
    if (seq.first().isWord("delete")) {
        rewriteDelete(seq);
    } else if (seq.first().isWord("select")) {
        rewriteSelect(seq);
    } else if (seq.first().isWord("insert")) {
        // INSERT INTO t (columns) SELECT ...: the select part is a statement of its own.
        const int at = findTopLevelWord(seq, "select");
        if (at > 0) {
            Nodes tail = seq.mid(at);
            rewriteSelect(tail);
            seq = seq.mid(0, at) + tail;
        }
    }
}

// Tokens that SQLite reads differently: double-quoted strings (names to
// SQLite), #date# literals, Greek names in another case, and Jet functions.
void JetSql::rewriteLeaf(Nodes &seq, int &i) const
{
    Node &n = seq[i];
    if (n.group)
        return;
    switch (n.tok.kind) {
    case Token::String:
    case Token::DqString:
        n.tok.text = quoted(n.tok.text);
        n.tok.kind = Token::Op; // emitted as it is from now on
        // Text compares without regard to case. A column brings its collation
        // to a comparison, but two literals or an expression and a literal
        // would compare by bytes: the literal carries the collation instead.
        if ((i > 0 && isComparison(seq.at(i - 1))) || (i + 1 < seq.size() && isComparison(seq.at(i + 1))))
            n.tok.text += QStringLiteral(" COLLATE ") + QLatin1String(SqliteFunctions::CollationName);
        break;
    case Token::DateLit:
        n.tok.text = quoted(isoFromDateLiteral(n.tok.text, QString()));
        n.tok.kind = Token::Op;
        break;
    case Token::Word:
        if (i + 1 < seq.size() && seq.at(i + 1).group) {
            rewriteFunctionCall(seq, i);
        } else if (i > 0 && seq.at(i - 1).isWord("as")) {
            // An alias keeps the spelling the statement gives it.
        } else if (m_catalogue && hasNonAscii(n.tok.text)) {
            n.tok.text = m_catalogue->canonical(n.tok.text);
        }
        break;
    case Token::Bracketed:
        if (m_catalogue && hasNonAscii(n.tok.text) && !(i > 0 && seq.at(i - 1).isWord("as")))
            n.tok.text = QLatin1Char('[') + m_catalogue->canonical(n.name()) + QLatin1Char(']');
        break;
    default:
        break;
    }
}

// Nz(x, y) -> ifnull(x, y); Nz(x) -> ifnull(x, 0); Now() and Date() -> the
// local time and date, stored the way the database stores dates.
void JetSql::rewriteFunctionCall(Nodes &seq, int i) const
{
    Node &fn = seq[i];
    Node &args = seq[i + 1];
    const QString name = fn.tok.text.toLower();
    if (name == QLatin1String("nz")) {
        fn.tok.text = QStringLiteral("ifnull");
        if (findTopLevelWord(args.children, "select") < 0) {
            bool hasComma = false;
            for (const Node &a : args.children)
                hasComma = hasComma || a.is(Token::Comma);
            if (!hasComma) {
                args.children.append(leaf(Token::Comma, QStringLiteral(","), QString()));
                args.children.append(leaf(Token::Number, QStringLiteral("0")));
            }
        }
    } else if ((name == QLatin1String("now") || name == QLatin1String("date")) && args.children.isEmpty()) {
        fn.tok.text = name == QLatin1String("now") ? QStringLiteral("datetime") : QStringLiteral("date");
        args.children = {leaf(Token::Op, QStringLiteral("'now'"), QString()),
                         leaf(Token::Comma, QStringLiteral(","), QString()),
                         leaf(Token::Op, QStringLiteral("'localtime'"))};
    } else if (m_catalogue && hasNonAscii(fn.tok.text)) {
        fn.tok.text = m_catalogue->canonical(fn.tok.text);
    }
}

namespace {

// Whether a node ends an operand, so that a '+' or '-' after it is binary:
// a name, a literal, a parameter or a parenthesised group.
bool endsOperand(const Node &n)
{
    if (n.group)
        return true;
    switch (n.tok.kind) {
    case Token::Word:
    case Token::Bracketed:
    case Token::Number:
    case Token::Param:
    case Token::String:
    case Token::DqString:
        return true;
    case Token::Op:
        return n.tok.text.startsWith(QLatin1Char('\'')); // a literal already rewritten
    default:
        return false;
    }
}

// The end of the operand that starts at i: signs, then a name (qualified or
// called), a literal, a parameter or a group. -1 when none starts there.
int operandEnd(const Nodes &seq, int i)
{
    while (i < seq.size() && (seq.at(i).isOp("-") || seq.at(i).isOp("+")))
        ++i;
    if (i >= seq.size())
        return -1;
    const Node &n = seq.at(i);
    if (n.group)
        return i + 1;
    if (n.tok.kind == Token::Word && i + 1 < seq.size() && seq.at(i + 1).group)
        return i + 2;   // a function call
    if (n.isName()) {
        int end = i + 1;
        while (end + 1 < seq.size() && seq.at(end).is(Token::Dot) && (seq.at(end + 1).isName() || seq.at(end + 1).isOp("*")))
            end += 2;
        return end;
    }
    if (endsOperand(n))
        return i + 1;
    return -1;
}

// function(arguments...) as the two nodes of a call: its name and its group.
Nodes call(const char *function, const QList<Nodes> &arguments, const QString &lead)
{
    Nodes args;
    for (int a = 0; a < arguments.size(); ++a) {
        if (a > 0)
            args.append(leaf(Token::Comma, QStringLiteral(","), QString()));
        Nodes arg = arguments.at(a);
        if (!arg.isEmpty())
            arg.first().tok.lead = a == 0 ? QString() : QStringLiteral(" ");
        args.append(arg);
    }
    return {leaf(Token::Word, QString::fromLatin1(function), lead), groupOf(args, QString())};
}

} // namespace

// '/' always divides as reals in the program's dialect, and a division by
// zero is an error there, not the null SQLite gives. "a / b" becomes
// "a * 1.0 / jet_divisor(b)": the '*' keeps the order of evaluation, since
// '*' and '/' bind alike from the left, and jet_divisor() refuses a zero.
void JetSql::rewriteDivision(Nodes &seq) const
{
    bool any = false;
    for (const Node &n : seq)
        any = any || n.isOp("/");
    if (!any)
        return;
    Nodes out;
    out.reserve(seq.size() + 8);
    for (int i = 0; i < seq.size(); ++i) {
        if (!seq.at(i).isOp("/")) {
            out.append(seq.at(i));
            continue;
        }
        const int end = operandEnd(seq, i + 1);
        if (end < 0)
            throw DbError(DbError::Kind::Statement,
                          QStringLiteral("Η διαίρεση στην εντολή SQL δεν έχει διαιρέτη που να διαβάζεται."));
        out.append(leaf(Token::Op, QStringLiteral("*")));
        out.append(leaf(Token::Op, QStringLiteral("1.0")));
        out.append(seq.at(i));
        out.append(call(SqliteFunctions::DivisorFunctionName, {seq.mid(i + 1, end - i - 1)}, QStringLiteral(" ")));
        i = end - 1;
    }
    seq = out;
}

// '+' and '-' mean more in the program's dialect than in SQLite: a date plus
// or minus a number of days is a date, two dates subtract to days, and two
// texts join. SQLite would read '2010-03-05' + 1 as 2011. Each binary '+'
// and '-' becomes jet_add() or jet_subtract(), which the engine registers;
// they give the dialect's answer or fail. An operand runs back to the nearest
// comma, comparison, keyword or '&', as '+' and '-' bind most loosely of the
// arithmetic.
void JetSql::rewriteArithmetic(Nodes &seq) const
{
    bool any = false;
    for (const Node &n : seq)
        any = any || n.isOp("+") || n.isOp("-");
    if (!any)
        return;
    auto boundary = [](const Node &n) { return isOperandBoundary(n) || n.isOp("&"); };
    Nodes out;
    out.reserve(seq.size());
    int i = 0;
    while (i < seq.size()) {
        int end = i;
        while (end < seq.size() && !boundary(seq.at(end)))
            ++end;
        QList<Nodes> operands(1);
        QList<bool> adds;
        for (int k = i; k < end; ++k) {
            const Node &n = seq.at(k);
            const bool binary = (n.isOp("+") || n.isOp("-")) && !operands.last().isEmpty()
                && endsOperand(operands.last().last());
            if (binary) {
                adds.append(n.isOp("+"));
                operands.append(Nodes());
            } else {
                operands.last().append(n);
            }
        }
        if (adds.isEmpty() || operands.last().isEmpty()) {
            for (int k = i; k < end; ++k)
                out.append(seq.at(k));
        } else {
            const QString lead = seq.at(i).tok.lead.isEmpty() ? QString() : QStringLiteral(" ");
            auto function = [&adds](int o) {
                return adds.at(o) ? SqliteFunctions::AddFunctionName : SqliteFunctions::SubtractFunctionName;
            };
            Nodes acc = call(function(0), {operands.at(0), operands.at(1)}, lead);
            for (int o = 1; o < adds.size(); ++o)
                acc = call(function(o), {acc, operands.at(o + 1)}, lead);
            out.append(acc);
        }
        if (end < seq.size()) {
            out.append(seq.at(end));
            // TOP n: the number belongs to TOP, not to the first column.
            if (seq.at(end).isWord("top") && end + 1 < seq.size()) {
                out.append(seq.at(end + 1));
                ++end;
            }
        }
        i = end + 1;
    }
    seq = out;
}

// A comparison of two expressions (the right one a call or a group) takes the
// case-folding collation on its right side: they would otherwise compare by
// bytes, since only a column brings its collation along. Explicit collation on
// one side decides the comparison, and it changes no number's comparison.
void JetSql::rewriteComparisons(Nodes &seq) const
{
    bool any = false;
    for (const Node &n : seq)
        any = any || isComparison(n);
    if (!any)
        return;
    Nodes out;
    out.reserve(seq.size() + 4);
    for (int i = 0; i < seq.size(); ++i) {
        out.append(seq.at(i));
        if (!isComparison(seq.at(i)) || i + 1 >= seq.size())
            continue;
        // A column on the left brings its own collation (and keeps its index).
        int start = i;
        while (start > 0 && !isOperandBoundary(seq.at(start - 1)))
            --start;
        if (isColumnReference(seq.mid(start, i - start)))
            continue;
        const int end = operandEnd(seq, i + 1);
        if (end < 0 || !seq.at(end - 1).group || (end < seq.size() && seq.at(end).isWord("collate")))
            continue;
        for (int k = i + 1; k < end; ++k)
            out.append(seq.at(k));
        out.append(leaf(Token::Word, QStringLiteral("COLLATE")));
        out.append(leaf(Token::Word, QString::fromLatin1(SqliteFunctions::CollationName)));
        i = end - 1;
    }
    seq = out;
}

// '&' joins texts (SQLite reads it as a bitwise AND and silently gives 0). Its
// operands reach back to the nearest comma, comparison or keyword, since '&'
// binds more loosely than arithmetic. "a & b & c" becomes jet_concat(a, b, c),
// which the engine registers: a null operand counts as empty text.
void JetSql::rewriteConcatenation(Nodes &seq) const
{
    bool any = false;
    for (const Node &n : seq)
        any = any || n.isOp("&");
    if (!any)
        return;
    Nodes out;
    int i = 0;
    while (i < seq.size()) {
        // One segment: from here to the next boundary.
        int end = i;
        while (end < seq.size() && !isOperandBoundary(seq.at(end)))
            ++end;
        bool concat = false;
        for (int k = i; k < end; ++k)
            concat = concat || seq.at(k).isOp("&");
        if (!concat) {
            for (int k = i; k < end; ++k)
                out.append(seq.at(k));
        } else {
            QList<Nodes> operands(1);
            for (int k = i; k < end; ++k) {
                if (seq.at(k).isOp("&"))
                    operands.append(Nodes());
                else
                    operands.last().append(seq.at(k));
            }
            Nodes args;
            for (int o = 0; o < operands.size(); ++o) {
                if (o > 0)
                    args.append(leaf(Token::Comma, QStringLiteral(","), QString()));
                Nodes arg = operands.at(o);
                if (!arg.isEmpty())
                    arg.first().tok.lead = o == 0 ? QString() : QStringLiteral(" ");
                args.append(arg);
            }
            out.append(leaf(Token::Word, QString::fromLatin1(SqliteFunctions::ConcatFunctionName),
                            seq.at(i).tok.lead.isEmpty() ? QString() : QStringLiteral(" ")));
            out.append(groupOf(args, QString()));
        }
        if (end < seq.size()) {
            out.append(seq.at(end));
            // TOP n: the number belongs to TOP, not to the first column.
            if (seq.at(end).isWord("top") && end + 1 < seq.size()) {
                out.append(seq.at(end + 1));
                ++end;
            }
        }
        i = end + 1;
    }
    seq = out;
}

// "DELETE * FROM t" and "DELETE t.* FROM t": SQLite takes no column list.
void JetSql::rewriteDelete(Nodes &seq) const
{
    const int from = findTopLevelWord(seq, "from");
    if (from > 1)
        seq.remove(1, from - 1);
}

void JetSql::rewriteSelect(Nodes &seq) const
{
    // Branches of a compound statement, split at UNION [ALL].
    QList<Nodes> branches(1);
    QList<Nodes> separators;
    for (int i = 0; i < seq.size(); ++i) {
        if (seq.at(i).isWord("union")) {
            Nodes sep{seq.at(i)};
            if (i + 1 < seq.size() && seq.at(i + 1).isWord("all"))
                sep.append(seq.at(++i));
            separators.append(sep);
            branches.append(Nodes());
        } else {
            branches.last().append(seq.at(i));
        }
    }
    const bool compound = branches.size() > 1;
    Nodes orderBy;
    if (compound) {
        // The ORDER BY after the last branch sorts the whole union.
        Nodes &last = branches.last();
        const int at = findOrderBy(last);
        if (at >= 0) {
            orderBy = last.mid(at);
            last = last.mid(0, at);
        }
    }
    Nodes out;
    for (int b = 0; b < branches.size(); ++b) {
        if (b > 0)
            out.append(separators.at(b - 1));
        rewriteSelectBranch(branches[b], compound);
        out.append(branches.at(b));
    }
    out.append(orderBy);
    seq = out;
}

void JetSql::rewriteSelectBranch(Nodes &branch, bool inCompound) const
{
    if (branch.isEmpty() || !branch.first().isWord("select"))
        return;
    // SELECT [ALL | DISTINCT | DISTINCTROW] [TOP n], in either order.
    int pos = 1;
    QString top;
    for (int round = 0; round < 2 && pos < branch.size(); ++round) {
        if (branch.at(pos).isWord("distinct") || branch.at(pos).isWord("all")) {
            ++pos;
        } else if (branch.at(pos).isWord("distinctrow")) {
            branch[pos].tok.text = QStringLiteral("DISTINCT");
            ++pos;
        } else if (top.isEmpty() && pos + 1 < branch.size() && branch.at(pos).isWord("top")
                   && branch.at(pos + 1).is(Token::Number)) {
            top = branch.at(pos + 1).tok.text;
            branch.remove(pos, 2);
            if (pos < branch.size() && branch.at(pos).isWord("percent"))
                throw DbError(DbError::Kind::Statement,
                              QStringLiteral("Το «TOP ... PERCENT» δεν υποστηρίζεται από τη βάση δεδομένων."));
        }
    }

    // The select list runs to FROM (or INTO, or the end).
    int listEnd = pos;
    while (listEnd < branch.size() && !branch.at(listEnd).isWord("from") && !branch.at(listEnd).isWord("into"))
        ++listEnd;
    QList<Nodes> items = splitItems(branch.mid(pos, listEnd - pos));
    inlineReusedAliases(items);
    nameExpressions(items);
    branch = branch.mid(0, pos) + joinItems(items) + branch.mid(listEnd);

    const bool ownOrder = findOrderBy(branch) >= 0;
    if (!top.isEmpty())
        branch.append({leaf(Token::Word, QStringLiteral("LIMIT")), leaf(Token::Number, top)});
    if (inCompound && (!top.isEmpty() || ownOrder)) {
        // A branch of a union cannot carry its own LIMIT or ORDER BY: it
        // becomes a sub-select that can.
        Nodes inner = branch;
        inner.first().tok.lead.clear();
        const QString lead = branch.first().tok.lead;
        branch = {leaf(Token::Word, QStringLiteral("SELECT"), lead), leaf(Token::Op, QStringLiteral("*")),
                  leaf(Token::Word, QStringLiteral("FROM")), groupOf(inner)};
    }
}

// An alias defined earlier in a select list may be used later in the same list
// ("[TraspH]+[WorkH] AS TworkH, [TworkH]*[stufHCOST] AS ..."): SQLite needs
// the expression written out.
namespace {

// Aliases that reuse each other can double an expression at every step: the
// written-out list stays within bounds of size and depth, or is refused.
void checkInlinedSize(const Nodes &seq, int depth, int *count)
{
    if (depth > 2 * JetSql::MaxDepth || (*count += int(seq.size())) > 20000)
        throw DbError(DbError::Kind::Statement,
                      QStringLiteral("Η εντολή SQL είναι πολύ σύνθετη: τα ονόματα της λίστας πεδίων "
                                     "παραπέμπουν το ένα στο άλλο σε υπερβολικό βάθος."));
    for (const Node &n : seq) {
        if (n.group)
            checkInlinedSize(n.children, depth + 1, count);
    }
}

} // namespace

void JetSql::inlineReusedAliases(QList<Nodes> &items) const
{
    QHash<QString, Nodes> aliases;
    int inlined = 0;
    for (Nodes &item : items) {
        const int as = aliasPosition(item);
        Nodes expr = as < 0 ? item : item.mid(0, as);
        if (!aliases.isEmpty()) {
            replaceAliasReferences(expr, aliases);
            checkInlinedSize(expr, 0, &inlined);
            item = as < 0 ? expr : expr + item.mid(as);
        }
        if (as >= 0)
            aliases.insert(item.at(as + 1).name().toCaseFolded(), expr);
    }
}

// An unnamed expression gets the name the program's dialect gives it,
// Expr1000 for the first column, Expr1001 for the second, and so on.
void JetSql::nameExpressions(QList<Nodes> &items) const
{
    for (int i = 0; i < items.size(); ++i) {
        Nodes &item = items[i];
        if (item.isEmpty() || aliasPosition(item) >= 0 || isColumnReference(item))
            continue;
        item.append(leaf(Token::Word, QStringLiteral("AS")));
        item.append(leaf(Token::Word, QStringLiteral("Expr%1").arg(1000 + i)));
    }
}

QString JetSql::emit(const Nodes &seq)
{
    QString out;
    for (const Node &n : seq) {
        out += n.tok.lead;
        // "a--1" subtracts minus one in the program's dialect; run together,
        // "--" (or "/*") would start a comment in SQLite.
        if (n.tok.lead.isEmpty() && !out.isEmpty() && !n.group && !n.tok.text.isEmpty()) {
            const QChar last = out.back(), first = n.tok.text.front();
            if ((last == QLatin1Char('-') && first == QLatin1Char('-'))
                || (last == QLatin1Char('/') && first == QLatin1Char('*')))
                out += QLatin1Char(' ');
        }
        if (n.group) {
            out += QLatin1Char('(') + emit(n.children) + n.closeLead + QLatin1Char(')');
        } else if (n.tok.kind == Token::String || n.tok.kind == Token::DqString) {
            out += quoted(n.tok.text);
        } else {
            out += n.tok.text;
        }
    }
    return out;
}
