#pragma once
// The former name of the works database helpers, kept until every test says
// WorksDatabase.
#include "worksdatabase.h"
namespace Fixture = WorksDatabase;
