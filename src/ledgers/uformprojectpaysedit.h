#pragma once
// The payment editor: a modal dialog over the current record of the data
// module's ProjectPays, used by the payments ledger and by the project
// workspace.
//
//     if (TFormProjectPaysEdit::EditPayment(false))   // no project fields
//         ... save ProjectPays ...
//
// EditPayment saves nothing. "Καταχώρηση" posts what was typed into the
// record and returns true; "Ακύρωση" (or Esc, or closing the dialog) undoes
// it: an edited payment gets its values back as they were when the editor
// opened, a new payment leaves the list. The project group (the project,
// found by description, contact person or telephone, its client and the
// payment's description) is shown only on request.

#include <QDialog>
#include <QPointer>
#include <QVariant>

class CachedDataset;
class DateFieldEditor;
class Dataset;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class XdmDatasets;

class TFormProjectPaysEdit : public QDialog {
    Q_OBJECT
public:
    // The editor over the data module of the main window.
    static bool EditPayment(bool showProject);
    static bool EditPayment(XdmDatasets &datasets, bool showProject, QWidget *parent);

    // Throws DatasetError when the datasets are missing or ProjectPays is on
    // no record.
    TFormProjectPaysEdit(XdmDatasets &datasets, bool showProject, QWidget *parent = nullptr);

    // "Καταχώρηση": the values stay in the record, which is posted.
    void CtgDialogButtonsClickOk();
    void reject() override;
    bool confirmed() const { return m_confirmed; }

    QGroupBox *projectGroup() const { return m_projectGroup; }
    QComboBox *projectBox() const { return m_project; }
    QComboBox *contactBox() const { return m_contact; }
    QComboBox *phoneBox() const { return m_phone; }
    QLabel *clientLabel() const { return m_client; }
    QLineEdit *descriptionEdit() const { return m_description; }
    DateFieldEditor *dateEdit() const { return m_date; }
    QDoubleSpinBox *amountEdit() const { return m_amount; }
    QComboBox *wayBox() const { return m_way; }
    QComboBox *bankBox() const { return m_bank; }
    QComboBox *stateBox() const { return m_state; }
    QLineEdit *chequeNumberEdit() const { return m_chequeNo; }
    QLineEdit *issuerEdit() const { return m_issuer; }
    QLineEdit *payeeEdit() const { return m_payee; }
    DateFieldEditor *dueDateEdit() const { return m_dueDate; }
    QLineEdit *givenToEdit() const { return m_givenTo; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void buildProjectGroup(Dataset *projects);
    QComboBox *lookupBox(Dataset *source, const QString &keyField, const QString &displayField,
                         const QString &field);
    void chooseProject(const QVariant &key);
    void write(const QString &field, const QVariant &value);
    QVariant current(const QString &field) const;

    XdmDatasets &m_datasets;
    QPointer<CachedDataset> m_pays;
    QPointer<Dataset> m_projects;
    bool m_wasNew = false;
    bool m_confirmed = false;
    bool m_loading = true;
    QGroupBox *m_projectGroup = nullptr;
    QComboBox *m_project = nullptr;
    QComboBox *m_contact = nullptr;
    QComboBox *m_phone = nullptr;
    QLabel *m_client = nullptr;
    QLineEdit *m_description = nullptr;
    DateFieldEditor *m_date = nullptr;
    QDoubleSpinBox *m_amount = nullptr;
    QComboBox *m_way = nullptr;
    QComboBox *m_bank = nullptr;
    QComboBox *m_state = nullptr;
    QLineEdit *m_chequeNo = nullptr;
    QLineEdit *m_issuer = nullptr;
    QLineEdit *m_payee = nullptr;
    DateFieldEditor *m_dueDate = nullptr;
    QLineEdit *m_givenTo = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
