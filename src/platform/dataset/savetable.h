#pragma once
#include <QString>

// The table a cached dataset saves to: the one that "select * from <table>"
// reads, with or without a condition and an order. Any other statement (a
// join, a list of columns, a union) gives an empty name: such a dataset is
// only read.
QString saveTableOf(const QString &statement);
