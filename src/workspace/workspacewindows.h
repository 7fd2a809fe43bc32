#pragma once
// Registers the project workspace with the main window's open commands.
void registerWorkspaceWindows();
