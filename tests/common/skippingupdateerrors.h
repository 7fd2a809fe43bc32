#pragma once
// Answers the update-error dialog: every failed change is skipped (it stays
// pending), and the errors shown are kept.

#include "platform/dataset/updateerror.h"

#include <QList>

class SkippingUpdateErrors : public UpdateErrorHandler {
public:
    UpdateResolution resolve(const UpdateError &error) override
    {
        shown << error;
        return {UpdateResolution::Action::Skip, {}};
    }
    QList<UpdateError> shown;
};
