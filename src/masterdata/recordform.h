#pragma once
// The form of one record: editors bound to the fields of a dataset's current
// row. The editors follow the dataset as it moves, and what the user types is
// written into the record when an editor is left or the form is submitted
// (before a save, a cancel or a close, so that nothing typed is lost).

#include <QComboBox>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

class Dataset;
class QDataWidgetMapper;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// A drop-down of the rows of a lookup dataset: it shows displayField and its
// value is the row's keyField (null when nothing is chosen).
class LookupField : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QVariant key READ key WRITE setKey USER true)
public:
    LookupField(Dataset *source, const QString &keyField, const QString &displayField, QWidget *parent = nullptr);

    QVariant key() const;
    void setKey(const QVariant &key);

private:
    void refill();

    QPointer<Dataset> m_source;
    QString m_keyField;
    QString m_displayField;
};

class RecordForm : public QObject {
    Q_OBJECT
public:
    RecordForm(Dataset *dataset, QObject *parent = nullptr);

    // Editors made for a field and bound to it.
    QLineEdit *textEditor(const QString &field);
    QPlainTextEdit *memoEditor(const QString &field);
    LookupField *lookupEditor(const QString &field, Dataset *source, const QString &keyField,
                              const QString &displayField);

    void bind(QLineEdit *editor, const QString &field);
    void bind(QPlainTextEdit *editor, const QString &field);
    void bind(LookupField *editor, const QString &field);

    // Writes every editor's changed value into the current record.
    void submit();
    // Shows the current record's values again.
    void revert();

    QWidget *editorOf(const QString &field) const;

private:
    void bindWidget(QWidget *editor, const QString &field);
    void follow();

    Dataset *m_dataset;
    QDataWidgetMapper *m_mapper;
    QHash<QString, QWidget *> m_editors;
    bool m_writing = false;
};
