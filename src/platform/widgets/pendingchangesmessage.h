#pragma once
// The pending-changes question as a message box of the current Prompter:
// "Αποθήκευση" saves, "Απόρριψη" drops the changes, "Άκυρο" (or Escape) stops.

#include "platform/dataset/pendingchanges.h"

class QWidget;

class PendingChangesMessage : public PendingChangesPrompter {
public:
    explicit PendingChangesMessage(QWidget *parent = nullptr) : m_parent(parent) {}

    Answer ask(const Question &question) override;

    static QString caption();
    static QString text(const Question &question);

private:
    QWidget *m_parent;
};
