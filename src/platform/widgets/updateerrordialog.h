#pragma once
// The dialog that shows one change that failed while a dataset saved: the
// database's message and, per field, the value the change would write, the
// value as it was read and the value the database holds now. The user skips
// the change (it stays pending), corrects it, cancels it, takes the row as the
// database now holds it, or stops asking.

#include "platform/dataset/updateerror.h"

#include <QDialog>
#include <QLocale>

class QTableWidget;

class UpdateErrorDialog : public QDialog {
    Q_OBJECT

public:
    explicit UpdateErrorDialog(const UpdateError &error, QWidget *parent = nullptr);

    // What the user chose; closing the dialog any other way aborts.
    UpdateResolution resolution() const { return m_resolution; }

private:
    enum Column { FieldColumn, NewColumn, OriginalColumn, CurrentColumn };

    void fillTable();
    void choose(UpdateResolution::Action action);
    bool collectCorrections();
    QString shown(const QVariant &value) const;
    QVariant typed(const QString &text, const UpdateError::FieldValues &field, bool *ok) const;

    UpdateError m_error;
    QLocale m_locale;
    QTableWidget *m_table = nullptr;
    UpdateResolution m_resolution;
};

// Answers failed changes with the dialog, modal over the given window.
class UpdateErrorDialogHandler : public UpdateErrorHandler {
public:
    explicit UpdateErrorDialogHandler(QWidget *parent = nullptr) : m_parent(parent) {}
    UpdateResolution resolve(const UpdateError &error) override;

private:
    QWidget *m_parent;
};
