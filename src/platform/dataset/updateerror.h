#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// A change that failed while a dataset saved, as the user is shown it.
struct UpdateError {
    enum class Change { Insert, Modify, Delete };
    struct FieldValues {
        QString name;
        QString caption;
        QVariant newValue;        // what the change would write (null for a delete)
        QVariant originalValue;   // as the row was read (null for an insert)
        QVariant currentValue;    // in the database now, where it could be read
        bool editable = true;     // may be corrected
    };

    QString datasetName;
    QString message;              // the database's, or why the row was not found
    Change change = Change::Modify;
    bool currentKnown = false;    // the database was asked for the row as it is now
    bool rowExists = false;       // ... and it is still there
    QList<FieldValues> fields;
};

// What the user chose for one failed change.
struct UpdateResolution {
    enum class Action {
        Skip,      // leave the change pending, go on with the next
        Correct,   // take the corrected values; the change stays pending and the
                   // row as the database now holds it becomes its original
        Cancel,    // drop this change: the row returns to what was read
        Refresh,   // drop this change and show the row as the database holds it now
        Abort,     // leave this and every further failed change pending
    };
    Action action = Action::Abort;
    QVariantMap corrected;        // field name -> value, for Correct
};

// Asked once per failed change after a save; a dialog in the program, a
// scripted answer in tests.
class UpdateErrorHandler {
public:
    virtual ~UpdateErrorHandler() = default;
    virtual UpdateResolution resolve(const UpdateError &error) = 0;
};
