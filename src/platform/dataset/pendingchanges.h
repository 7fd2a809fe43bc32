#pragma once
// No change the user made is ever dropped without a question.
//
// Datasets are shared: the rows one window edits are the rows another window
// re-reads, re-queries or closes. So every operation that replaces or drops the
// rows of a cached dataset (Dataset::reread, Dataset::requery, Dataset::close)
// passes one guard first. When the dataset holds changes not yet saved (an
// edit in progress counts), the guard asks the pending-changes prompter:
//
//   Save     the changes are saved first; the operation goes on only when none
//            is left pending (a change the database refuses stays, and so do
//            the rows);
//   Discard  the operation goes on and the changes go with the rows;
//   Stop     nothing happens: rows, changes and statement stay as they were,
//            and the operation returns false.
//
// A caller whose window's rule is to drop the changes (it asked its own
// question already, or there is nothing to ask about) says so at the call:
//
//   dataset->requery(statement);                          // asks when needed
//   if (!dataset->requery(statement)) return;             // ... and may be stopped
//   dataset->close(PendingChanges::Discard);              // drops them, on purpose
//
// With no prompter installed every question is answered Stop, so a program
// or test without anyone to ask loses nothing.

#include <QString>

// What a re-read, re-query or close does with changes not yet saved.
enum class PendingChanges {
    Ask,      // ask through the prompter: save, discard, or stop (the default)
    Discard,  // drop them without a question; the caller states it on purpose
};

class PendingChangesPrompter {
public:
    enum class Answer { Save, Discard, Stop };

    // Why the rows are about to go.
    enum class Reason {
        Refresh,   // the same statement is read again
        Requery,   // another statement replaces the rows
        Close,     // the dataset closes (a window, a reconnection, the program ends)
    };

    struct Question {
        QString datasetName;
        int changeCount = 0;       // rows inserted, modified or deleted
        Reason reason = Reason::Refresh;
    };

    virtual ~PendingChangesPrompter() = default;
    virtual Answer ask(const Question &question) = 0;

    // The prompter every cached dataset asks; nullptr (the default) answers Stop.
    // The main window installs one that shows a message box.
    static PendingChangesPrompter *current();
    static void setCurrent(PendingChangesPrompter *prompter);
};
