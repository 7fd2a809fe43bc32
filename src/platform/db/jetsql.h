#pragma once
// Translation of the program's SQL dialect (the Jet dialect its statements are
// written in) into the SQL that SQLite runs with the same results.
//
// The text is split into tokens and grouped by parentheses; each construct
// that SQLite reads differently has its own rewrite below. String literals are
// never touched, so a '&' or a '#' inside a quoted room name stays as it is.

#include <QHash>
#include <QList>
#include <QString>

// Names of the database's tables, views and columns, looked up without regard
// to case (Greek included) to give the spelling the database uses.
class SchemaCatalogue {
public:
    void clear() { m_names.clear(); }
    void add(const QString &name);
    bool isEmpty() const { return m_names.isEmpty(); }
    // The database's spelling of name, or name itself when it is not known.
    QString canonical(const QString &name) const;

private:
    QHash<QString, QString> m_names; // case-folded -> as stored
};

class JetSql {
public:
    explicit JetSql(const SchemaCatalogue *catalogue = nullptr) : m_catalogue(catalogue) {}

    // Parentheses nested deeper than this are refused rather than risk the
    // stack; no statement of the program comes near it.
    static constexpr int MaxDepth = 200;

    // The statement in SQLite's dialect. Throws DbError(Statement) when the
    // text cannot be read (an unclosed quote or parenthesis, nesting deeper
    // than MaxDepth) or holds what SQLite cannot be made to read alike.
    QString translate(const QString &jetSql) const;

    struct Token;
    struct Node;

private:
    using Nodes = QList<Node>;

    Nodes parse(const QString &sql) const;
    void rewriteSequence(Nodes &seq) const;
    void rewriteLeaf(Nodes &seq, int &i) const;
    void rewriteFunctionCall(Nodes &seq, int i) const;
    void rewriteConcatenation(Nodes &seq) const;
    void rewriteDivision(Nodes &seq) const;
    void rewriteArithmetic(Nodes &seq) const;
    void rewriteComparisons(Nodes &seq) const;
    void rewriteDelete(Nodes &seq) const;
    void rewriteSelect(Nodes &seq) const;
    void rewriteSelectBranch(Nodes &branch, bool inCompound) const;
    void inlineReusedAliases(QList<Nodes> &items) const;
    void nameExpressions(QList<Nodes> &items) const;
    static QString emit(const Nodes &seq);

    const SchemaCatalogue *m_catalogue;
};
