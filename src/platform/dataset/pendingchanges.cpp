/*
 * Keeps the single prompter in a file-local pointer; setCurrent replaces it without deleting the
 * previous one.
 */
#include "platform/dataset/pendingchanges.h"

namespace {
PendingChangesPrompter *g_prompter = nullptr;
}

PendingChangesPrompter *PendingChangesPrompter::current() { return g_prompter; }

void PendingChangesPrompter::setCurrent(PendingChangesPrompter *prompter) { g_prompter = prompter; }
