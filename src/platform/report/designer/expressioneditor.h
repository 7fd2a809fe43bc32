#pragma once
#include <QDialog>
#include <QMap>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QTreeWidget;

// Edits a text object's content (literal text with [expressions]) or a bare
// expression (a group condition), offering the datasets' fields, the
// aggregates and the variables, and telling at once whether it is valid.
class ExpressionEditor : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Text, Expression };

    ExpressionEditor(const QString &text, Mode mode, const QMap<QString, QStringList> &fields,
                     QWidget *parent = nullptr);

    QString text() const;
    bool isValid() const { return m_valid; }
    void insert(const QString &piece); // at the cursor, bracketed in text mode

private:
    void check();

    Mode m_mode;
    QPlainTextEdit *m_edit;
    QTreeWidget *m_tree;
    QLabel *m_status;
    bool m_valid = true;
};
