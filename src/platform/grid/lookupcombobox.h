#pragma once
// The editor of a lookup column: a drop-down list of the lookup model's
// records showing one or more of its fields; the value is the record's key.

#include <QComboBox>
#include <QVariant>

class LookupResolver;

class LookupComboBox : public QComboBox {
    Q_OBJECT
public:
    LookupComboBox(const LookupResolver *resolver, QWidget *parent = nullptr);

    QVariant key() const;
    void setKey(const QVariant &key);

private:
    const LookupResolver *m_resolver;
};
