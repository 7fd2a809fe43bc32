/*
 * Reads report expressions into ExprNode trees and evaluates them against an ExprContext, which
 * supplies fields, variables and aggregate results. A recursive-descent Parser handles sums,
 * products, unary minus, brackets, quoted text, numbers, Dataset.Field references, aggregate calls
 * and a fixed set of variables, and keeps only the first error it meets. evaluate walks the tree
 * and treats invalid QVariants as missing values that spread through arithmetic, while
 * applyAggregate reduces the values a context has collected. TextTemplate splits display text into
 * literal runs and bracketed expressions parsed by the same Parser.
 */
#include "platform/report/reportexpression.h"

#include <QDateTime>

#include <cmath>

namespace {

// Names start with a letter or underscore and may go on with digits, so Orders2 is a name while
// 2Orders starts with a number.
bool isIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Precedence follows the call chain: expression takes + and -, term takes * and /, unary takes a
// leading minus and primary the operands, so 1 + 2 * 3 parses as 1 + (2 * 3). Each level loops
// left to right, so 8 - 3 - 1 groups as (8 - 3) - 1. s refers to the caller's text, which must
// outlive the parser.
class Parser
{
public:
    explicit Parser(const QString &text) : s(text) {}

    // Anything left after a complete expression is an error with a 1-based position, e.g. "1 2"
    // fails at position 3.
    std::shared_ptr<ExprNode> parseAll()
    {
        auto e = expression();
        if (e && !atEnd())
            return fail(QStringLiteral("περιττοί χαρακτήρες στη θέση %1").arg(pos + 1));
        return e;
    }
    QString error;

private:
    // Only the first failure is kept, so the message names where parsing first broke and not the
    // callers that give up after it. Always returns null, so callers can return its result
    // directly.
    std::shared_ptr<ExprNode> fail(const QString &what)
    {
        if (error.isEmpty())
            error = what;
        return nullptr;
    }
    void skip() { while (pos < s.size() && s.at(pos).isSpace()) ++pos; }
    bool atEnd() { skip(); return pos >= s.size(); }
    // Skips spaces first, so spaces are allowed around every operator and bracket.
    bool take(QChar c)
    {
        skip();
        if (pos < s.size() && s.at(pos) == c) { ++pos; return true; }
        return false;
    }

    // Parsing, evaluating and freeing an expression all recurse along its
    // tree: a damaged template must not take the stack with it.
    static constexpr int MaxDepth = 64;       // nested brackets, signs and functions
    static constexpr int MaxOperators = 2000;
    // Raises depth for the lifetime of one parse level and restores it on every return path,
    // failures included.
    struct Nested {
        explicit Nested(int &depth) : d(depth) { ++d; }
        ~Nested() { --d; }
        int &d;
    };
    bool tooDeep() const { return depth > MaxDepth; }
    std::shared_ptr<ExprNode> failTooDeep()
    {
        return fail(QStringLiteral("η έκφραση έχει πάνω από %1 επίπεδα παρενθέσεων").arg(MaxDepth));
    }

    // Counts every binary operator. Past the limit it returns null, and the caller's loop ends
    // because l becomes null.
    std::shared_ptr<ExprNode> binary(QChar op, std::shared_ptr<ExprNode> l, std::shared_ptr<ExprNode> r)
    {
        if (++operators > MaxOperators)
            return fail(QStringLiteral("η έκφραση έχει πάνω από %1 πράξεις").arg(MaxOperators));
        auto n = std::make_shared<ExprNode>();
        n->kind = ExprNode::Kind::Binary;
        n->op = op;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    // The outermost call already counts as one level, and so does each bracket, function argument
    // and unary minus below it.
    std::shared_ptr<ExprNode> expression()
    {
        const Nested nested(depth);
        if (tooDeep())
            return failTooDeep();
        auto l = term();
        while (l) {
            skip();
            if (pos >= s.size() || (s.at(pos) != QLatin1Char('+') && s.at(pos) != QLatin1Char('-')))
                break;
            const QChar op = s.at(pos++);
            auto r = term();
            // A missing right operand, as in "1 +", fails in primary, which records the message.
            if (!r) return nullptr;
            l = binary(op, l, r);
        }
        return l;
    }

    std::shared_ptr<ExprNode> term()
    {
        auto l = unary();
        while (l) {
            skip();
            if (pos >= s.size() || (s.at(pos) != QLatin1Char('*') && s.at(pos) != QLatin1Char('/')))
                break;
            const QChar op = s.at(pos++);
            auto r = unary();
            if (!r) return nullptr;
            l = binary(op, l, r);
        }
        return l;
    }

    // Minus binds tighter than * and / and may repeat: -2 * 3 is (-2) * 3 and --2 is -(-2). A
    // leading + is rejected as an unexpected character.
    std::shared_ptr<ExprNode> unary()
    {
        if (take(QLatin1Char('-'))) {
            const Nested nested(depth);
            if (tooDeep())
                return failTooDeep();
            if (++operators > MaxOperators)
                return fail(QStringLiteral("η έκφραση έχει πάνω από %1 πράξεις").arg(MaxOperators));
            auto a = unary();
            if (!a) return nullptr;
            auto n = std::make_shared<ExprNode>();
            n->kind = ExprNode::Kind::Unary;
            n->op = QLatin1Char('-');
            n->left = a;
            return n;
        }
        return primary();
    }

    // Reads a quoted run starting at its opening quote. A doubled quote inside stands for one, so
    // 'It''s' gives It's. A missing closing quote sets error directly and returns an empty string.
    QString quoted(QChar q)
    {
        QString out;
        ++pos;
        while (pos < s.size()) {
            const QChar c = s.at(pos++);
            if (c == q) {
                if (pos < s.size() && s.at(pos) == q) { out += q; ++pos; continue; }
                return out;
            }
            out += c;
        }
        error = QStringLiteral("λείπει το κλείσιμο εισαγωγικών");
        return {};
    }

    // A name is either double-quoted, which allows spaces and other characters, or a run of
    // letters, digits and underscores; an empty result means no name was there.
    QString name()
    {
        skip();
        if (pos < s.size() && s.at(pos) == QLatin1Char('"'))
            return quoted(QLatin1Char('"'));
        const int start = pos;
        while (pos < s.size() && isIdentChar(s.at(pos))) ++pos;
        return s.mid(start, pos - start);
    }

    std::shared_ptr<ExprNode> primary()
    {
        skip();
        if (pos >= s.size())
            return fail(QStringLiteral("λείπει μια τιμή στο τέλος"));
        const QChar c = s.at(pos);
        auto n = std::make_shared<ExprNode>();
        // A bracket returns the inner tree itself; no node records it.
        if (c == QLatin1Char('(')) {
            ++pos;
            auto e = expression();
            if (!e) return nullptr;
            if (!take(QLatin1Char(')'))) return fail(QStringLiteral("λείπει η δεξιά παρένθεση"));
            return e;
        }
        if (c == QLatin1Char('\'')) {
            n->literal = quoted(QLatin1Char('\''));
            return error.isEmpty() ? n : nullptr;
        }
        // Digits and dots are taken greedily and then converted, so 1.2.3 is read as one token and
        // rejected, and a number cannot start with a dot.
        if (c.isDigit()) {
            const int start = pos;
            while (pos < s.size() && (s.at(pos).isDigit() || s.at(pos) == QLatin1Char('.'))) ++pos;
            bool ok = false;
            const double v = s.mid(start, pos - start).toDouble(&ok);
            if (!ok) return fail(QStringLiteral("μη αποδεκτός αριθμός «%1»").arg(s.mid(start, pos - start)));
            n->literal = v;
            return n;
        }
        // Double quotes start a quoted name, not text.
        if (!isIdentStart(c) && c != QLatin1Char('"'))
            return fail(QStringLiteral("μη αναμενόμενο «%1» στη θέση %2").arg(c).arg(pos + 1));
        const QString first = name();
        if (!error.isEmpty()) return nullptr;
        // Dataset.Field, where either part may be double-quoted, e.g. "Sales 2".Amount.
        if (take(QLatin1Char('.'))) {
            n->kind = ExprNode::Kind::Field;
            n->dataset = first;
            n->name = name();
            if (n->name.isEmpty()) return fail(QStringLiteral("λείπει το όνομα πεδίου μετά το «%1.»").arg(first));
            return error.isEmpty() ? n : nullptr;
        }
        // Function names match without regard to case. Empty brackets, as in COUNT(), leave left
        // null; otherwise the argument is a single expression.
        if (take(QLatin1Char('('))) {
            static const struct { const char *n; ExprNode::Aggregate a; } fns[] = {
                {"SUM", ExprNode::Aggregate::Sum}, {"COUNT", ExprNode::Aggregate::Count},
                {"AVG", ExprNode::Aggregate::Avg}, {"MIN", ExprNode::Aggregate::Min},
                {"MAX", ExprNode::Aggregate::Max}, {"RUNSUM", ExprNode::Aggregate::RunningSum}};
            bool known = false;
            for (const auto &f : fns)
                if (first.compare(QLatin1String(f.n), Qt::CaseInsensitive) == 0) {
                    n->aggregate = f.a;
                    known = true;
                }
            if (!known) return fail(QStringLiteral("άγνωστη συνάρτηση «%1»").arg(first));
            n->kind = ExprNode::Kind::Aggregate;
            if (!take(QLatin1Char(')'))) {
                n->left = expression();
                if (!n->left) return nullptr;
                if (!take(QLatin1Char(')'))) return fail(QStringLiteral("λείπει η δεξιά παρένθεση"));
            }
            return n;
        }
        // Variables also match without regard to case but are stored in this spelling, so
        // usesVariable and the context see "Page" even when the text says page.
        static const char *vars[] = {"Page", "TotalPages", "Date", "Time", "Line"};
        for (const char *v : vars)
            if (first.compare(QLatin1String(v), Qt::CaseInsensitive) == 0) {
                n->kind = ExprNode::Kind::Variable;
                n->name = QLatin1String(v);
                return n;
            }
        return fail(QStringLiteral("άγνωστο όνομα «%1» (τα πεδία γράφονται Σύνολο.Πεδίο)").arg(first));
    }

    const QString &s;
    int pos = 0;
    int depth = 0;
    int operators = 0;
};

// Numeric by stored type, not by content: a QString holding "5" is not numeric, while a bool is.
bool isNumeric(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Two numbers compare as doubles; any other pair, mixed ones included, compares as
// case-insensitive text, so 10 against '9' compares "10" with "9" and 10 comes first.
int compareValues(const QVariant &a, const QVariant &b)
{
    if (isNumeric(a) && isNumeric(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

} // namespace

namespace ReportExpr {

// Returns null on failure; if the parser gave no message, a fixed one is used.
ExprPtr parse(const QString &text, QString *error)
{
    Parser p(text);
    auto n = p.parseAll();
    if (!n && error)
        *error = p.error.isEmpty() ? QStringLiteral("κενή έκφραση") : p.error;
    return n;
}

// Invalid QVariants stand for missing values and carry through: arithmetic with a missing operand,
// negating a missing value and dividing by zero all give an invalid result.
QVariant evaluate(const ExprNode &n, const ExprContext &ctx)
{
    switch (n.kind) {
    case ExprNode::Kind::Literal: return n.literal;
    case ExprNode::Kind::Field: return ctx.field(n.dataset, n.name);
    case ExprNode::Kind::Variable: return ctx.variable(n.name);
    case ExprNode::Kind::Aggregate: return ctx.aggregate(n);
    case ExprNode::Kind::Unary: {
        const QVariant v = evaluate(*n.left, ctx);
        return v.isValid() ? QVariant(-v.toDouble()) : QVariant();
    }
    case ExprNode::Kind::Binary: {
        const QVariant a = evaluate(*n.left, ctx), b = evaluate(*n.right, ctx);
        // + joins text when at least one side is a QString and the two are not both numeric: 'No '
        // + 3 gives "No 3", '5' + 3 gives "53", and a missing value next to text counts as empty
        // text.
        if (n.op == QLatin1Char('+') && (!isNumeric(a) || !isNumeric(b)) && (a.isValid() || b.isValid())
            && (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString))
            return QVariant(a.toString() + b.toString());
        if (!a.isValid() || !b.isValid())
            return {};
        const double x = a.toDouble(), y = b.toDouble();
        switch (n.op.unicode()) {
        case '+': return x + y;
        case '-': return x - y;
        case '*': return x * y;
        case '/': return y == 0 ? QVariant() : QVariant(x / y);
        }
        return {};
    }
    }
    return {};
}

// Each dataset is listed once, compared without regard to case and kept in the spelling first met;
// left subtrees are walked before right ones.
void collectDatasets(const ExprNode &n, QStringList *out)
{
    if (n.kind == ExprNode::Kind::Field && !out->contains(n.dataset, Qt::CaseInsensitive))
        out->append(n.dataset);
    if (n.left) collectDatasets(*n.left, out);
    if (n.right) collectDatasets(*n.right, out);
}

// The name must match exactly; the parser stores variables in their canonical spelling.
bool usesVariable(const ExprNode &n, const QString &name)
{
    if (n.kind == ExprNode::Kind::Variable && n.name == name)
        return true;
    return (n.left && usesVariable(*n.left, name)) || (n.right && usesVariable(*n.right, name));
}

// A rowCount of 0 or more is returned as is for COUNT; a negative one makes COUNT count the valid
// values. The other functions skip invalid values: over {3, missing, 1}, SUM gives 4, AVG 2, MIN 1
// and MAX 3.
QVariant applyAggregate(ExprNode::Aggregate fn, const QList<QVariant> &values, int rowCount)
{
    if (fn == ExprNode::Aggregate::Count) {
        if (rowCount >= 0)
            return rowCount;
        int n = 0;
        for (const QVariant &v : values)
            n += v.isValid() ? 1 : 0;
        return n;
    }
    QVariant best;
    double sum = 0;
    int n = 0;
    for (const QVariant &v : values) {
        if (!v.isValid())
            continue;
        ++n;
        sum += v.toDouble();
        // The first valid value seeds best, and on a tie the earlier value is kept.
        if (!best.isValid()
            || (fn == ExprNode::Aggregate::Min && compareValues(v, best) < 0)
            || (fn == ExprNode::Aggregate::Max && compareValues(v, best) > 0))
            best = v;
    }
    switch (fn) {
    case ExprNode::Aggregate::Sum:
    case ExprNode::Aggregate::RunningSum: return sum;   // the total of nothing is 0
    case ExprNode::Aggregate::Avg: return n ? QVariant(sum / n) : QVariant();
    default: return best;
    }
}

} // namespace ReportExpr

// Splits text into literal and expression pieces in reading order: "Page [Page] of [TotalPages]"
// gives "Page ", Page, " of ", TotalPages. out is cleared first and, on failure, keeps the pieces
// read before the error.
bool TextTemplate::parse(const QString &text, TextTemplate *out, QString *error)
{
    out->pieces.clear();
    QString literal;
    int i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        // Only [ is special; a lone ] stays literal text.
        if (c != QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        // "[[" stands for a literal bracket.
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('[')) {
            literal += c;
            i += 2;
            continue;
        }
        // Finds the matching ] by counting nested brackets and ignoring brackets inside single or
        // double quotes; j ends one past that ].
        int depth = 1, j = i + 1;
        QChar quote;
        for (; j < text.size() && depth > 0; ++j) {
            const QChar d = text.at(j);
            if (!quote.isNull()) { if (d == quote) quote = QChar(); continue; }
            if (d == QLatin1Char('\'') || d == QLatin1Char('"')) quote = d;
            else if (d == QLatin1Char('[')) ++depth;
            else if (d == QLatin1Char(']')) --depth;
        }
        if (depth > 0) {
            if (error) *error = QStringLiteral("λείπει το «]» στο «%1»").arg(text);
            return false;
        }
        QString why;
        // The expression is the text between the brackets: for "[Page]" at i = 0, j ends at 6, and
        // mid(1, 4) is Page.
        ExprPtr e = ReportExpr::parse(text.mid(i + 1, j - i - 2), &why);
        if (!e) {
            if (error) *error = QStringLiteral("[%1]: %2").arg(text.mid(i + 1, j - i - 2), why);
            return false;
        }
        // Pending literal text is stored before the expression so the pieces stay in reading
        // order; empty literals are never stored.
        if (!literal.isEmpty()) { out->pieces.append({literal, nullptr}); literal.clear(); }
        out->pieces.append({QString(), e});
        i = j;
    }
    if (!literal.isEmpty())
        out->pieces.append({literal, nullptr});
    return true;
}

// True when no piece holds an expression, an empty template included.
bool TextTemplate::isConstant() const
{
    for (const Piece &p : pieces)
        if (p.expr) return false;
    return true;
}

bool TextTemplate::uses(const QString &variable) const
{
    for (const Piece &p : pieces)
        if (p.expr && ReportExpr::usesVariable(*p.expr, variable)) return true;
    return false;
}
