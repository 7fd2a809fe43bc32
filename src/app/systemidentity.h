#pragma once
// The computer and user names as the operating system reports them; the empty
// string when either cannot be read.

#include <QString>

QString systemComputerName();
QString systemUserName();
