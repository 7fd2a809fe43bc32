#pragma once
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

// The small expression language of report texts. A text object holds literal
// text with expressions in square brackets:
//   "Σύνολο [SUM(DebitWorks.MYVALUE)] - σελίδα [Page] από [TotalPages]"
// An expression is a field (Dataset.Field, Dataset."Field with blanks"),
// a number, a 'string', a variable (Page, TotalPages, Date, Time, Line),
// an aggregate SUM/COUNT/AVG/MIN/MAX over an expression, combined with
// + - * / and parentheses. A null in arithmetic gives null.
// RUNSUM(expr) is the running total of the rows printed so far in the whole
// report: in a page header the total carried from the pages before, in a
// page footer the total carried on to the next page.

struct ExprNode {
    enum class Kind { Literal, Field, Variable, Aggregate, Unary, Binary };
    enum class Aggregate { Sum, Count, Avg, Min, Max, RunningSum };

    Kind kind = Kind::Literal;
    QVariant literal;
    QString dataset; // Field; Aggregate: the dataset its argument reads
    QString name;    // Field: field name; Variable: its name
    Aggregate aggregate = Aggregate::Sum;
    QChar op;                              // Unary '-', Binary + - * /
    std::shared_ptr<ExprNode> left, right; // Aggregate: left is the argument (may be null for COUNT())
};

using ExprPtr = std::shared_ptr<const ExprNode>;

// What an expression needs from the report being built.
class ExprContext {
public:
    virtual ~ExprContext() = default;
    virtual QVariant field(const QString &dataset, const QString &field) const = 0;
    virtual QVariant variable(const QString &name) const = 0;
    virtual QVariant aggregate(const ExprNode &node) const = 0;
};

namespace ReportExpr {

// Parses one expression (without brackets); nullptr with a message on error.
ExprPtr parse(const QString &text, QString *error);
QVariant evaluate(const ExprNode &node, const ExprContext &ctx);
// Datasets named anywhere in the expression.
void collectDatasets(const ExprNode &node, QStringList *out);
bool usesVariable(const ExprNode &node, const QString &name);

// COUNT() counts rowCount rows; with an argument (rowCount < 0) it counts the non-null values.
QVariant applyAggregate(ExprNode::Aggregate fn, const QList<QVariant> &values, int rowCount);

} // namespace ReportExpr

// A text object's content split into literal pieces and parsed expressions.
struct TextTemplate {
    struct Piece {
        QString literal;
        ExprPtr expr;
    };
    QList<Piece> pieces;

    static bool parse(const QString &text, TextTemplate *out, QString *error);
    bool isConstant() const;
    bool uses(const QString &variable) const;
};
