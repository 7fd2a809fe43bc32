#pragma once
// The former name of the two-projects database helpers, kept until every test
// says TwoProjectsDatabase.
#include "twoprojectsdatabase.h"
namespace Fixture = TwoProjectsDatabase;
